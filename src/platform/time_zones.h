#pragma once
// Clock time in a named time zone (IANA names such as "America/New_York"), from ICU's time-zone
// data, loaded on first use.
#include <optional>
#include <string_view>

#include "platform/dates.h"

namespace tovi {

// The offset from UTC, in seconds, of the zone's clock when it read `local` (summer time
// included): -18000 for New York in January, -14400 in July. nullopt when ICU cannot be loaded or
// does not know the zone. A reading that the clock skipped (when it went forward) counts in the
// time before the change, and one it showed twice (when it went back) in the time after it, as
// ICU's lenient calendar takes them by default.
std::optional<int> utcOffsetSecondsAt(std::string_view zone, const DateTime& local);

}  // namespace tovi
