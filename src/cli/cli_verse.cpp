#include "cli/cli_verse.h"

#include <algorithm>
#include <iostream>

#include "characters/character_query.h"
#include "characters/character_tables.h"
#include "cli/commands.h"
#include "namecheck/name_check_report.h"
#include "naming/verse_filtering.h"
#include "naming/verse_names.h"
#include "platform/gbk.h"

namespace tovi::cli {

int printVerseNames(const NamingRequest& naming, const std::string& source,
                    const std::string* meaning) {
    VerseNamingRequest request{naming, {}, {}};
    if (meaning) {
        const std::string notFound = utf8FromGbkLenient(characterNotFoundText());
        const auto typed = gbkFromUtf8(*meaning);
        if (!typed) return failure(*meaning + notFound);
        std::string bad;
        const auto words = readMeaningWords(*typed, bad);
        if (!words) return failure(utf8FromGbkLenient(bad) + notFound);
        if (words->empty()) return usageError("--meaning needs a word");
        request.meanings = *words;
    }
    if (source != "all") {
        request.collection = gbkFromUtf8(source).value_or(std::string());
        const auto& known = verseCollections();
        if (std::find(known.begin(), known.end(), request.collection) == known.end())
            return usageError("--source is 诗经, 楚辞, 唐诗, 宋词 or all");
    }
    VerseNamingResult result = verseNames(characterTables(), verseCorpus(), versePool(), request);
    if (result.surnameMissing) return failure(utf8FromGbkLenient(gbk("请填写姓氏")));
    if (result.birthInvalid) return failure(utf8FromGbkLenient(result.message));
    if (naming.filters.any()) keepFiltered(result.names, naming.surname, naming.filters);
    if (result.names.empty()) {
        std::cout << (request.meanings.empty() ? "没有找到合适的名字\n"
                                               : "没有找到含有这些字义的名字\n");
        return 0;
    }
    std::string out;
    for (const VerseName& name : result.names) {
        out += naming.surname;
        out += name.given;
        if (name.warned) out += warnedNameMark();
        out += '\t';
        out += naming.filter ? std::to_string(name.score) : "-";
        out += '\t';
        out += verseLine(name);
        out += '\t';
        out += name.poem->title;
        out += '\t';
        out += name.poem->author;
        out += '\t';
        out += name.poem->collection;
        out += '\n';
    }
    std::cout << utf8FromGbkLenient(out);
    return 0;
}

}  // namespace tovi::cli
