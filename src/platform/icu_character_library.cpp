/*
 * Binds ICU's character property functions through requiredFunctions, which hands back a
 * reference, so callers have no null case to handle.
 */
#include "platform/icu_character_library.h"

#include "platform/shared_library.h"

namespace tovi {

const IcuCharacterLibrary& icuCharacterLibrary() {
    return requiredFunctions<IcuCharacterLibrary>(
        TOVI_ICU_UC_LIBRARY, [](SharedLibrary& library, IcuCharacterLibrary& f) {
            return library.bind(TOVI_LIBRARY_NAME(u_charType), f.charType) &&
                   library.bind(TOVI_LIBRARY_NAME(u_hasBinaryProperty), f.hasBinaryProperty);
        });
}

}  // namespace tovi
