// tovi-cli char PIECE... | report chars TEXT (the latter registered by cli_report.cpp)
#include <iostream>
#include <vector>

#include "characters/character_query.h"
#include "characters/character_tables.h"
#include "characters/pinyin.h"
#include "cli/commands.h"
#include "platform/gbk.h"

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
    std::string input;
    if (!argToGbk(args[0], input)) return 2;
    std::cout << utf8FromGbkLenient(queryCharacterElements(characterTables(), input));
    return 0;
}

const CommandRegistration reportRegistration({"report chars", "report chars TEXT", runReportChars});

}  // namespace
}  // namespace tovi::cli
