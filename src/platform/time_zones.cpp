#include "platform/time_zones.h"

#include <unicode/ucal.h>

#include <cstdint>
#include <string>

#include "platform/shared_library.h"

#define TOVI_ICU_ZONE_NAME_TEXT(name) #name
#define TOVI_ICU_ZONE_NAME(name) TOVI_ICU_ZONE_NAME_TEXT(name)

namespace tovi {
namespace {

struct ZoneFunctions {
    decltype(&::ucal_open) open;
    decltype(&::ucal_close) close;
    decltype(&::ucal_clear) clear;
    decltype(&::ucal_setDateTime) setDateTime;
    decltype(&::ucal_getMillis) millis;
    decltype(&::ucal_getCanonicalTimeZoneID) canonical;
};

const ZoneFunctions* zoneFunctions() {
    return boundFunctions<ZoneFunctions>(
        TOVI_ICU_I18N_LIBRARY, [](SharedLibrary& library, ZoneFunctions& f) {
            return library.bind(TOVI_ICU_ZONE_NAME(ucal_open), f.open) &&
                   library.bind(TOVI_ICU_ZONE_NAME(ucal_close), f.close) &&
                   library.bind(TOVI_ICU_ZONE_NAME(ucal_clear), f.clear) &&
                   library.bind(TOVI_ICU_ZONE_NAME(ucal_setDateTime), f.setDateTime) &&
                   library.bind(TOVI_ICU_ZONE_NAME(ucal_getMillis), f.millis) &&
                   library.bind(TOVI_ICU_ZONE_NAME(ucal_getCanonicalTimeZoneID), f.canonical);
        });
}

}  // namespace

std::optional<int> utcOffsetSecondsAt(std::string_view zone, const DateTime& local) {
    const ZoneFunctions* f = zoneFunctions();
    if (f == nullptr || zone.empty() || zone.size() > 64) return std::nullopt;
    std::u16string id(zone.begin(), zone.end());  // IANA names are ASCII
    // ICU falls back to GMT for a name it does not know: ask whether the name is a system zone.
    UChar canonical[80];
    UBool isSystem = false;
    UErrorCode status = U_ZERO_ERROR;
    f->canonical(id.data(), int32_t(id.size()), canonical, 80, &isSystem, &status);
    if (U_FAILURE(status) || !isSystem) return std::nullopt;
    status = U_ZERO_ERROR;
    UCalendar* cal = f->open(id.data(), int32_t(id.size()), "en_US", UCAL_GREGORIAN, &status);
    if (U_FAILURE(status) || cal == nullptr) return std::nullopt;
    f->clear(cal);
    f->setDateTime(cal, local.date.year, local.date.month - 1, local.date.day, local.hour,
                   local.minute, local.second, &status);
    // The moment ICU takes the reading for, against the reading itself as if it were UTC: for
    // a reading the clock skipped (the hour the clocks went forward) ICU counts it in the time
    // before the change, and the offset says so.
    const UDate utcMs = f->millis(cal, &status);
    f->close(cal);
    if (U_FAILURE(status)) return std::nullopt;
    const std::int64_t asUtc = epochSeconds(local);
    return int(asUtc - std::int64_t(utcMs / 1000.0));
}

}  // namespace tovi
