#pragma once
// tovi-cli check: the whole-name check as JSON, which score --explain shows too.
#include <string>

#include "namecheck/name_check.h"

namespace tovi::cli {

// {"blocked", "warned", "passport", "findings": [{"level", "kind", "explanation", "trigger"}]}
std::string nameCheckJson(const NameCheckResult& result);

}  // namespace tovi::cli
