#include "platform/han_text.h"

#include <unicode/utf8.h>

#include <cstdint>

#include "platform/icu_character_library.h"

namespace tovi {

bool isChineseText(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = int32_t(utf8.size());
    if (length == 0) return false;
    const auto getScript = icuCharacterLibrary().getScript;
    for (int32_t pos = 0; pos < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        UErrorCode status = U_ZERO_ERROR;
        if (c < 0 || getScript(c, &status) != USCRIPT_HAN || U_FAILURE(status)) return false;
    }
    return true;
}

}  // namespace tovi
