// GBK conversion both ways: both answer as ICU's converter does, valid GBK survives a round trip
// through UTF-8, and the lenient forms never fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/gbk.h"
#include "support/icu_gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (tovi::utf8FromGbk(bytes) != tovi::testing::icuUtf8FromGbk(bytes)) std::abort();
    if (tovi::gbkFromUtf8(bytes) != tovi::testing::icuGbkFromUtf8(bytes)) std::abort();
    if (const auto utf8 = tovi::utf8FromGbk(bytes)) {
        const auto back = tovi::gbkFromUtf8(*utf8);
        if (!back || !tovi::isValidGbk(bytes)) std::abort();
    }
    if (const auto gbk = tovi::gbkFromUtf8(bytes)) {
        const auto back = tovi::utf8FromGbk(*gbk);
        if (!back || *back != bytes) std::abort();
    }
    (void)tovi::gbkFromUtf8Lenient(bytes, "?");
    (void)tovi::utf8FromGbkLenient(bytes);
    (void)tovi::charCount(bytes);
    (void)tovi::findGbk(bytes, "|>");
    return 0;
}
