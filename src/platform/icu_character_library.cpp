#include "platform/icu_character_library.h"

#include <cstdio>
#include <cstdlib>

#include "platform/shared_library.h"

// ICU's function names carry its version (u_charType is a macro for u_charType_72 and so on);
// the expanded name is the one to look up.
#define TOVI_ICU_NAME_TEXT(name) #name
#define TOVI_ICU_NAME(name) TOVI_ICU_NAME_TEXT(name)

namespace tovi {

const IcuCharacterLibrary& icuCharacterLibrary() {
    static const IcuCharacterLibrary* const functions = [] {
        const IcuCharacterLibrary* bound = boundFunctions<IcuCharacterLibrary>(
            TOVI_ICU_UC_LIBRARY, [](SharedLibrary& library, IcuCharacterLibrary& f) {
                const bool all =
                    library.bind(TOVI_ICU_NAME(u_charType), f.charType) &&
                    library.bind(TOVI_ICU_NAME(u_hasBinaryProperty), f.hasBinaryProperty) &&
                    library.bind(TOVI_ICU_NAME(uscript_getScript), f.getScript);
                if (!all)
                    std::fprintf(stderr, "%s: %s\n", TOVI_ICU_UC_LIBRARY,
                                 library.problem().c_str());
                return all;
            });
        if (bound == nullptr) std::exit(127);
        return bound;
    }();
    return *functions;
}

}  // namespace tovi
