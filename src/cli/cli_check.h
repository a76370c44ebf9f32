#pragma once
// tovi-cli check: the whole-name check as JSON, which score --explain shows too.
#include <string>

#include "namecheck/name_check.h"
#include "namecheck/name_popularity.h"

namespace tovi::cli {

// {"blocked", "warned", "passport", "findings": [{"level", "kind", "explanation", "trigger"}],
//  "popularity": {"facts": [...], "sources": [...], "popular", "commonPair", "dated",
//  "datedText"}}
std::string nameCheckJson(const NameCheckResult& result, const NamePopularity& popularity);

}  // namespace tovi::cli
