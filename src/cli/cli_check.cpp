// tovi-cli check SURNAME GIVEN
#include <iostream>

#include "cli/cli_check.h"
#include "cli/commands.h"

namespace tovi::cli {

namespace {

std::string gbkArrayJson(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ",";
        appendJsonFromGbk(out, texts[i]);
    }
    return out + "]";
}

std::string popularityJson(const NamePopularity& p) {
    std::string out = "{\"facts\":" + gbkArrayJson(p.facts) +
                      ",\"sources\":" + gbkArrayJson(p.sources) +
                      ",\"popular\":" + (p.popular ? "true" : "false") +
                      ",\"commonPair\":" + (p.commonPair ? "true" : "false") +
                      ",\"dated\":" + (p.dated ? "true" : "false") + ",\"datedText\":";
    appendJsonFromGbk(out, p.datedText);
    return out + "}";
}

}  // namespace

std::string nameCheckJson(const NameCheckResult& r, const NamePopularity& popularity) {
    std::string out = "{\"blocked\":";
    out += r.blocked() ? "true" : "false";
    out += ",\"warned\":";
    out += r.warned() ? "true" : "false";
    out += ",\"passport\":" + jsonString(r.passport) + ",\"findings\":[";
    for (std::size_t i = 0; i < r.findings.size(); ++i) {
        const NameFinding& f = r.findings[i];
        if (i > 0) out += ",";
        out += "{\"level\":" + jsonString(checkLevelName(f.level)) +
               ",\"kind\":" + jsonString(f.kind) + ",\"explanation\":";
        appendJsonFromGbk(out, f.explanation);
        out += ",\"trigger\":";
        appendJsonFromGbk(out, f.trigger);
        out += "}";
    }
    return out + "],\"popularity\":" + popularityJson(popularity) + "}";
}

namespace {

int runCheck(const Args& args) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: check SURNAME GIVEN");
    std::string surname, given;
    if (!readName("surname", args[0], surname) || !readName("given name", args[1], given)) return 2;
    std::cout << nameCheckJson(checkName(surname, given), namePopularity(surname, given)) << "\n";
    return 0;
}

const CommandRegistration registration({"check", "check SURNAME GIVEN", runCheck});

}  // namespace
}  // namespace tovi::cli
