// tovi-cli grids SURNAME GIVEN
#include <iostream>

#include "characters/character_tables.h"
#include "cli/commands.h"
#include "scoring/five_grids.h"
#include "scoring/numerology.h"

namespace tovi::cli {
namespace {

std::string gridJson(const char* name, int n) {
    return std::string("\"") + name + "\":{\"number\":" + std::to_string(n) +
           ",\"gridElement\":" + jsonStringFromGbk(gridElement(n)) +
           ",\"numerologyScore\":" + std::to_string(numerologyScore(n)) + "}";
}

int runGrids(const Args& args) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: grids SURNAME GIVEN");
    std::string surname, given;
    if (!readName("surname", args[0], surname) || !readName("given name", args[1], given)) return 2;
    const FiveGrids g = computeFiveGrids(characterTables(), surname, given);
    std::cout << "{" << gridJson("heaven", g.heaven) << "," << gridJson("person", g.person) << ","
              << gridJson("earth", g.earth) << "," << gridJson("outer", g.outer) << ","
              << gridJson("total", g.total) << "}\n";
    return 0;
}

const CommandRegistration registration({"grids", "grids SURNAME GIVEN", runGrids});

}  // namespace
}  // namespace tovi::cli
