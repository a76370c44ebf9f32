#pragma once
// The text converter: traditional to simplified Chinese within GBK text.
#include <string>
#include <string_view>

namespace tovi {

// Every traditional character of the GBK text replaced by its simplified form; other characters
// pass unchanged. A text that is not valid GBK, or whose simplified form GBK cannot hold, is
// returned unchanged.
std::string toSimplified(std::string_view gbkText);

}  // namespace tovi
