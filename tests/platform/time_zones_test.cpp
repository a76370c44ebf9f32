#include "platform/time_zones.h"

#include <gtest/gtest.h>

namespace tovi {
namespace {

TEST(TimeZones, OffsetOfTheClockAtAReading) {
    struct Case {
        const char* zone;
        DateTime local;
        int offset;
    };
    const Case cases[] = {
        {"America/New_York", {{2024, 1, 15}, 9, 0, 0}, -5 * 3600},  // winter: EST
        {"America/New_York", {{2024, 7, 15}, 9, 0, 0}, -4 * 3600},  // summer: EDT
        // 2:30 on 10 March 2024 never showed (the clocks went from 2:00 to 3:00): read in the
        // time before the change. 1:30 on 3 November showed twice: read in the time after it.
        {"America/New_York", {{2024, 3, 10}, 2, 30, 0}, -5 * 3600},
        {"America/New_York", {{2024, 11, 3}, 1, 30, 0}, -5 * 3600},
        {"Asia/Kolkata", {{2024, 1, 15}, 9, 0, 0}, 5 * 3600 + 1800},
        {"Australia/Sydney", {{2024, 1, 15}, 9, 0, 0}, 11 * 3600},  // southern summer
        {"Asia/Shanghai", {{1988, 7, 1}, 12, 0, 0}, 9 * 3600},      // China's summer time
        {"Asia/Hong_Kong", {{2024, 7, 15}, 9, 0, 0}, 8 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(utcOffsetSecondsAt(c.zone, c.local), c.offset);
    }
}

TEST(TimeZones, UnknownZonesHaveNoOffset) {
    for (const char* zone : {"Mars/Olympus", "", "America/New_York/x", "GMT+99"})
        EXPECT_EQ(utcOffsetSecondsAt(zone, DateTime{{2024, 1, 15}, 9, 0, 0}), std::nullopt) << zone;
}

}  // namespace
}  // namespace tovi
