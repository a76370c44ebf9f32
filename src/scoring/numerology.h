#pragma once
// The 81-number numerology: score, text, luck categories and the element of a grid number.
#include <string>
#include <string_view>

namespace tovi {

// Score of number n, 0..90; 0 for any n outside 1..81.
int numerologyScore(int n);

// Entry n of the numerology text: from the first digit of its heading up to, not including, the
// "|" that closes it. Empty for n outside 1..81 or when the entry is missing.
std::string numerologyText(std::string_view numerologyTexts, int n);

// The texts of the luck categories that hold n, concatenated in the categories' order (GBK).
std::string luckCategories(int n);

// Element of a grid number by its last digit (GBK): 1,2 木; 3,4 火; 5,6 土; 7,8 金; 9,0 水;
// empty for a negative number.
std::string gridElement(int n);

}  // namespace tovi
