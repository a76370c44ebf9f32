#include "platform/opencc_library.h"

#include "platform/shared_library.h"

namespace tovi {

const OpenccLibrary* openccLibrary() {
    return boundFunctions<OpenccLibrary>(
        TOVI_OPENCC_LIBRARY, [](SharedLibrary& library, OpenccLibrary& f) {
            return library.bind("opencc_open", f.open) && library.bind("opencc_close", f.close) &&
                   library.bind("opencc_convert_utf8", f.convert_utf8) &&
                   library.bind("opencc_convert_utf8_free", f.convert_utf8_free);
        });
}

}  // namespace tovi
