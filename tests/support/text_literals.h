#pragma once
// Short conversions for tests: the core works on GBK, the tests are written in UTF-8.
#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace tovi::testing_text {

// A UTF-8 literal as GBK.
inline std::string g(std::string_view utf8) {
    return gbk(utf8);
}

// GBK bytes as UTF-8, for comparing and printing.
inline std::string u(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

}  // namespace tovi::testing_text
