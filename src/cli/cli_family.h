#pragma once
// tovi-cli names ... with the further filters (--char, --place any, --tones, --strokes,
// --total-strokes, --neutral) and the names for a family (--sibling GIVEN, --twins).
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "naming/generate_names.h"

namespace tovi::cli {

struct FamilyOptions {
    bool hasChar = false;
    std::string wantedChar, tones, strokes, totalStrokes;  // UTF-8, as given
    bool neutral = false;
    std::optional<std::string> sibling;  // UTF-8, as given
    bool twins = false;
};

// Takes the options from `args`; false after a usage error.
bool takeFamilyOptions(Args& args, FamilyOptions& out);

// The filters of the options into `filters`, with `place` the value of --place (any, 1 or 2,
// or empty); false after a usage error.
bool readFamilyFilters(const FamilyOptions& options, const std::string& place,
                       NameFilters& filters);

// Beside a sibling, one line per name: NAME (with the mark of a doubtful name), SCORE ("-"
// without --min) and how it pairs, tab-separated. For twins one line per pair: the two names,
// their two scores and how they pair. `verses` takes the names from the classics (`source` as
// --source gives it). Returns the exit code.
int printFamilyNames(const NamingRequest& request, const FamilyOptions& options, bool verses,
                     const std::string& source);

}  // namespace tovi::cli
