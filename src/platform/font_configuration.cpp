#include "platform/font_configuration.h"

#ifdef TOVI_FONTCONFIG_LIBRARY
#include <fontconfig/fontconfig.h>

#include "platform/shared_library.h"
#endif

namespace tovi {

#ifdef TOVI_FONTCONFIG_LIBRARY

std::jthread readFontConfiguration() {
    return std::jthread([] {
        // The window toolkit has the library loaded already; this only finds it. Reading the
        // configuration twice at once is safe: the library keeps the first one made.
        struct Fontconfig {
            decltype(&::FcInit) init;
        };
        const auto* fontconfig = boundFunctions<Fontconfig>(
            TOVI_FONTCONFIG_LIBRARY,
            [](SharedLibrary& library, Fontconfig& f) { return library.bind("FcInit", f.init); });
        if (fontconfig != nullptr) fontconfig->init();
    });
}

#else

std::jthread readFontConfiguration() {
    return {};
}

#endif

}  // namespace tovi
