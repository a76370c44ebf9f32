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
        SharedLibrary library(TOVI_FONTCONFIG_LIBRARY);
        decltype(&::FcInit) init = nullptr;
        if (library.bind("FcInit", init)) init();
    });
}

#else

std::jthread readFontConfiguration() {
    return {};
}

#endif

}  // namespace tovi
