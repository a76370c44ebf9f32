#pragma once
// ICU's calendars (the C interface of its i18n library), loaded on first use: only the lunar
// months of years outside the compiled calendar tables need them.
#include <unicode/ucal.h>

namespace tovi {

struct IcuCalendarLibrary {
    decltype(&::ucal_open) open;
    decltype(&::ucal_close) close;
    decltype(&::ucal_clear) clear;
    decltype(&::ucal_set) set;
    decltype(&::ucal_get) get;
    decltype(&::ucal_add) add;
};

// The library's functions, or nullptr when the library or one of them cannot be loaded.
const IcuCalendarLibrary* icuCalendarLibrary();

}  // namespace tovi
