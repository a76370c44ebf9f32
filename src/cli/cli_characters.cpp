// tovi-cli char PIECE... | report chars TEXT (the latter registered by cli_report.cpp)
#include <iostream>
#include <vector>

#include "characters/character_query.h"
#include "characters/character_tables.h"
#include "characters/pinyin.h"
#include "cli/commands.h"
#include "platform/gbk.h"
#include "platform/han_text.h"

namespace tovi::cli {
namespace {

int runChar(const Args& args) {
    if (!noOptionsLeft(args)) return 2;
    if (args.empty()) return usageError("usage: char PIECE...");
    // Every piece is checked before the first answer is written.
    std::vector<std::string> pieces(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!argToGbk(args[i], pieces[i])) return 2;
    }
    const CharacterTables& tables = characterTables();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string& piece = pieces[i];
        const int strokes = strokeCount(tables, piece);
        const bool bonus = isBonusChar(tables, piece);
        std::string simplified = piece;
        const std::string element = elementOfChar(tables, simplified);
        std::string readings = "[";
        std::string initials = "[";
        const int count = readingCount(simplified);
        for (int k = 1; k <= count; ++k) {
            if (k > 1) {
                readings += ",";
                initials += ",";
            }
            readings += jsonStringFromGbk(pinyinOf(simplified, k));
            initials += jsonString(initialOf(simplified, k));
        }
        std::cout << "{\"piece\":" << jsonString(arg)
                  << ",\"simplified\":" << jsonStringFromGbk(simplified)
                  << ",\"element\":" << jsonStringFromGbk(element) << ",\"strokes\":" << strokes
                  << ",\"bonus\":" << (bonus ? "true" : "false") << ",\"readings\":" << readings
                  << "],\"initials\":" << initials << "]}\n";
    }
    return 0;
}

const CommandRegistration registration({"char", "char PIECE...", runChar});

}  // namespace
}  // namespace tovi::cli

namespace tovi::cli {
namespace {

int runReportChars(const Args& args) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 1) return usageError("usage: report chars TEXT");
    // Text as the tab's input box holds it: a Chinese character that GBK lacks is answered, not
    // refused; any other character GBK lacks (an invisible one among them) is refused.
    const std::string_view text = args[0];
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view ch = text.substr(at, length);
        at += length;
        std::string unused;
        if (!gbkFromUtf8(ch) && !isChineseText(ch) && !argToGbk(text, unused)) return 2;
    }
    std::cout << queryTypedCharacters(characterTables(), text);
    return 0;
}

const CommandRegistration reportRegistration({"report chars", "report chars TEXT", runReportChars});

}  // namespace
}  // namespace tovi::cli
