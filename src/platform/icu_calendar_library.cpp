/*
 * Fills one table with ICU's calendar functions, bound by name through boundFunctions.
 */
#include "platform/icu_calendar_library.h"

#include "platform/shared_library.h"

namespace tovi {

const IcuCalendarLibrary* icuCalendarLibrary() {
    return boundFunctions<IcuCalendarLibrary>(
        TOVI_ICU_I18N_LIBRARY, [](SharedLibrary& library, IcuCalendarLibrary& f) {
            // The chain stops at the first name that fails to bind, so it yields true only when
            // every pointer is set; callers must check for nullptr.
            return library.bind(TOVI_LIBRARY_NAME(ucal_open), f.open) &&
                   library.bind(TOVI_LIBRARY_NAME(ucal_close), f.close) &&
                   library.bind(TOVI_LIBRARY_NAME(ucal_clear), f.clear) &&
                   library.bind(TOVI_LIBRARY_NAME(ucal_set), f.set) &&
                   library.bind(TOVI_LIBRARY_NAME(ucal_get), f.get) &&
                   library.bind(TOVI_LIBRARY_NAME(ucal_add), f.add);
        });
}

}  // namespace tovi
