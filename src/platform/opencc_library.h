#pragma once
// The traditional-to-simplified character converter (OpenCC), loaded on first use.
#include <opencc/opencc.h>

namespace tovi {

struct OpenccLibrary {
    decltype(&::opencc_open) open;
    decltype(&::opencc_close) close;
    decltype(&::opencc_convert_utf8) convert_utf8;
    decltype(&::opencc_convert_utf8_free) convert_utf8_free;
};

// The library's functions, or nullptr when the library or one of them cannot be loaded.
const OpenccLibrary* openccLibrary();

}  // namespace tovi
