#include "platform/icu_calendar_library.h"

#include "platform/shared_library.h"

// ICU's function names carry its version (ucal_open is a macro for ucal_open_72 and so on);
// the expanded name is the one to look up.
#define TOVI_ICU_NAME_TEXT(name) #name
#define TOVI_ICU_NAME(name) TOVI_ICU_NAME_TEXT(name)

namespace tovi {

const IcuCalendarLibrary* icuCalendarLibrary() {
    return boundFunctions<IcuCalendarLibrary>(
        TOVI_ICU_I18N_LIBRARY, [](SharedLibrary& library, IcuCalendarLibrary& f) {
            return library.bind(TOVI_ICU_NAME(ucal_open), f.open) &&
                   library.bind(TOVI_ICU_NAME(ucal_close), f.close) &&
                   library.bind(TOVI_ICU_NAME(ucal_clear), f.clear) &&
                   library.bind(TOVI_ICU_NAME(ucal_set), f.set) &&
                   library.bind(TOVI_ICU_NAME(ucal_get), f.get) &&
                   library.bind(TOVI_ICU_NAME(ucal_add), f.add);
        });
}

}  // namespace tovi
