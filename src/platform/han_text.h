#pragma once
// Whether a text is made of Chinese characters only.
#include <string_view>

namespace tovi {

// One or more characters of the Han script (UTF-8), nothing else: no blank, letter, digit or
// punctuation, and no bytes that are not UTF-8.
bool isChineseText(std::string_view utf8);

}  // namespace tovi
