/*
 * Turns the command-line options for extra name filters, a sibling and twins into naming requests,
 * and prints the resulting names as tab-separated lines. The caller first takes the options out of
 * the arguments, then has the filters checked and stored in its NamingRequest, and passes that
 * request with the options to the printing step. Option values stay UTF-8 until the step that uses
 * them. Output rows are gathered in GBK and converted once, just before they are printed.
 */
#include "cli/cli_family.h"

#include <algorithm>
#include <iostream>

#include "characters/character_tables.h"
#include "cli/commands.h"
#include "namecheck/name_check_report.h"
#include "naming/sibling_names.h"
#include "naming/verse_corpus.h"
#include "platform/gbk.h"

namespace tovi::cli {
namespace {

std::string nameCell(const std::string& surname, const FamilyName& name) {
    std::string out = surname + name.given;
    if (name.warned) out += warnedNameMark();
    return out;
}

std::string scoreCell(const FamilyName& name) {
    return name.score ? std::to_string(*name.score) : std::string("-");
}

}  // namespace

bool takeFamilyOptions(Args& args, FamilyOptions& out) {
    // hasChar records that the option was given, so an empty --char value still reaches the check
    // in readFamilyFilters.
    out.hasChar = takeOption(args, "--char", out.wantedChar);
    takeOption(args, "--tones", out.tones);
    takeOption(args, "--strokes", out.strokes);
    takeOption(args, "--total-strokes", out.totalStrokes);
    out.neutral = takeFlag(args, "--neutral");
    std::string sibling;
    if (takeOption(args, "--sibling", sibling)) out.sibling = sibling;
    out.twins = takeFlag(args, "--twins");
    if (out.sibling && out.twins)
        return usageError("--sibling and --twins do not go together"), false;
    return true;
}

bool readFamilyFilters(const FamilyOptions& o, const std::string& place, NameFilters& filters) {
    if (o.hasChar) {
        // The values any and empty both give 0, while 1 and 2 keep their number. runNames has
        // already refused other values.
        const int where = place == "1" ? 1 : place == "2" ? 2 : 0;
        const std::string refused = readWantedChar(o.wantedChar, where, filters);
        if (!refused.empty()) return usageError(utf8FromGbkLenient(refused)), false;
    }
    // The tone text is parsed even when --tones was absent, so readTonePattern has to accept an
    // empty string. The two stroke ranges are skipped when empty.
    if (!readTonePattern(o.tones, filters.tones))
        return usageError("--tones is 平平, 平仄, 仄平, 仄仄 or 避免同声调"), false;
    if (!o.strokes.empty() && !readStrokeRange(o.strokes, filters.charStrokes))
        return usageError("--strokes is MIN-MAX, MIN- or -MAX, strokes from 1 to 60"), false;
    if (!o.totalStrokes.empty() && !readStrokeRange(o.totalStrokes, filters.nameStrokes))
        return usageError("--total-strokes is MIN-MAX, MIN- or -MAX, strokes from 1 to 60"), false;
    filters.neutral = o.neutral;
    return true;
}

int printFamilyNames(const NamingRequest& naming, const FamilyOptions& options, bool verses,
                     const std::string& source) {
    FamilyRequest request;
    request.naming = naming;
    request.twins = options.twins;
    request.verses = verses;
    if (verses && source != "all") {
        // A source with no GBK form becomes empty text and goes through the same lookup. For all,
        // the collection is left unset.
        request.collection = gbkFromUtf8(source).value_or(std::string());
        const auto& known = verseCollections();
        if (std::find(known.begin(), known.end(), request.collection) == known.end())
            return usageError("--source is 诗经, 楚辞, 唐诗, 宋词 or all");
    }
    if (options.sibling) {
        const std::string refused = readSiblingName(*options.sibling, request.sibling);
        if (!refused.empty()) return usageError(utf8FromGbkLenient(refused));
    }
    const FamilyResult result = familyNames(characterTables(), request);
    if (result.surnameMissing) return failure(utf8FromGbkLenient(gbk("请填写姓氏")));
    // A message counts as failure only when there is neither a name nor a pair to print.
    if (!result.message.empty() && result.names.empty() && result.pairs.empty())
        return failure(utf8FromGbkLenient(result.message));
    std::string out;
    if (options.twins) {
        for (const TwinPair& pair : result.pairs) {
            out += nameCell(naming.surname, pair.first) + '\t' +
                   nameCell(naming.surname, pair.second) + '\t' + scoreCell(pair.first) + '\t' +
                   scoreCell(pair.second) + '\t' + tiesText(pair.ties) + '\n';
        }
    } else {
        for (const FamilyName& name : result.names)
            out += nameCell(naming.surname, name) + '\t' + scoreCell(name) + '\t' +
                   tiesText(name.ties) + '\n';
    }
    // The text is GBK up to the conversion below, so this fallback has to be GBK as well. Finding
    // nothing still ends with exit code 0.
    if (out.empty()) out = gbk("没有找到合适的名字\n");
    std::cout << utf8FromGbkLenient(out);
    return 0;
}

}  // namespace tovi::cli
