// tovi-cli check SURNAME GIVEN
#include <iostream>

#include "cli/cli_check.h"
#include "cli/commands.h"

namespace tovi::cli {

std::string nameCheckJson(const NameCheckResult& r) {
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
    return out + "]}";
}

namespace {

int runCheck(const Args& args) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: check SURNAME GIVEN");
    std::string surname, given;
    if (!readName("surname", args[0], surname) || !readName("given name", args[1], given)) return 2;
    std::cout << nameCheckJson(checkName(surname, given)) << "\n";
    return 0;
}

const CommandRegistration registration({"check", "check SURNAME GIVEN", runCheck});

}  // namespace
}  // namespace tovi::cli
