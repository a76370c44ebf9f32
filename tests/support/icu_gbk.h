#pragma once
// ICU's strict GBK converter, the yardstick that the program's table-driven conversions are
// checked against: GBK <-> UTF-8 through UTF-16, stopping at the first character either side
// cannot hold (the invisible default-ignorable ones included, which ICU's stop callback would let
// vanish). Like the program, it refuses the single bytes 0x80 and 0xFF, which code page 936 maps
// but which are no GBK characters.
#include <unicode/ucnv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace tovi::testing {

inline void refuseUnmappable(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t,
                             UChar32, UConverterCallbackReason, UErrorCode*) {}

struct IcuConverters {
    struct Closer {
        void operator()(UConverter* c) const { ucnv_close(c); }
    };
    using Converter = std::unique_ptr<UConverter, Closer>;
    static Converter open(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        Converter c(ucnv_open(name, &status));
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(c.get(), refuseUnmappable, nullptr, nullptr, nullptr, &status);
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }
    Converter gbk = open("GBK");
    Converter utf8 = open("UTF-8");
};

inline std::optional<std::string> icuConvert(UConverter* source, UConverter* target,
                                             std::string_view input) {
    if (input.empty()) return std::string();
    std::string out(input.size() * 3 + 16, '\0');
    char* outPtr = out.data();
    const char* inPtr = input.data();
    UChar pivot[1024];
    UChar* pivotSource = pivot;
    UChar* pivotTarget = pivot;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(target, source, &outPtr, out.data() + out.size(), &inPtr,
                   input.data() + input.size(), pivot, &pivotSource, &pivotTarget, pivot + 1024,
                   true, true, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(std::size_t(outPtr - out.data()));
    return out;
}

inline IcuConverters& icuConverters() {
    thread_local IcuConverters converters;
    return converters;
}

inline std::optional<std::string> icuUtf8FromGbk(std::string_view gbk) {
    if (!isValidGbk(gbk)) return std::nullopt;
    IcuConverters& c = icuConverters();
    return icuConvert(c.gbk.get(), c.utf8.get(), gbk);
}

inline std::optional<std::string> icuGbkFromUtf8(std::string_view utf8) {
    IcuConverters& c = icuConverters();
    auto out = icuConvert(c.utf8.get(), c.gbk.get(), utf8);
    if (out && !isValidGbk(*out)) return std::nullopt;
    return out;
}

}  // namespace tovi::testing
