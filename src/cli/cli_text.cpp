// tovi-cli text numerology N | text article N
#include <iostream>

#include "characters/character_tables.h"
#include "cli/commands.h"
#include "content/articles.h"
#include "platform/gbk.h"
#include "scoring/numerology.h"

namespace tovi::cli {
namespace {

int runText(const Args& args) {
    int n = 0;
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: text numerology N | text article N");
    if (!parseInt(args[1], n)) return usageError(quoteArg(args[1]) + " is not a whole number");
    std::string gbkText;
    if (args[0] == "numerology") {
        if (n < 1 || n > 81) return usageError("numerology numbers run from 1 to 81");
        gbkText = numerologyText(characterTables().numerologyTexts, n);
    } else if (args[0] == "article") {
        if (n < 0 || n >= kArticleCount) return usageError("articles are numbered 0 to 25");
        gbkText = loadArticleTexts()[std::size_t(n)];
    } else {
        return usageError("unknown text kind " + quoteArg(args[0]) + " (numerology or article)");
    }
    std::cout << utf8FromGbkLenient(gbkText);
    return 0;
}

const CommandRegistration registration({"text", "text numerology N | text article N", runText});

}  // namespace
}  // namespace tovi::cli
