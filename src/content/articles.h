#pragma once
// The built-in library of naming articles.
#include <array>
#include <string>

namespace tovi {

inline constexpr int kArticleCount = 26;

// The article titles in list order (GBK); a title's position is the index of its text.
const std::array<std::string, kArticleCount>& articleTitles();

// The article texts (GBK, CR LF line breaks), index 0 to 25.
std::array<std::string, kArticleCount> loadArticleTexts();

}  // namespace tovi
