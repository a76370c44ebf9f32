/*
 * Looks up a number from 1 to 81 in a fixed score table, in category lists held in the code and in
 * a long text the caller passes in; outside that range these lookups give 0 or an empty string.
 * The category texts are written in UTF-8, converted to GBK on first use and kept for later calls.
 * The element lookup goes by the last digit alone, so it is not bound to the 81.
 */
#include "scoring/numerology.h"

#include <array>
#include <vector>

#include "platform/gbk.h"

namespace tovi {
namespace {

// Indexed by n - 1: number 1 reads entry 0 and number 81 reads entry 80, both 90.
constexpr std::array<int, 81> kScores = {
    90, 45, 85, 50, 85, 80, 80, 85, 50,  // 1-9
    40, 90, 55, 90, 45, 90, 85, 78, 85,  // 10-18
    40, 40, 85, 45, 80, 85, 85, 45, 55,  // 19-27
    55, 85, 55, 90, 90, 85, 60, 80, 65,  // 28-36
    88, 67, 89, 45, 83, 66, 52, 55, 86,  // 37-45
    48, 88, 79, 48, 56, 66, 83, 68, 38,  // 46-54
    67, 48, 87, 66, 44, 54, 88, 46, 80,  // 55-63
    44, 87, 48, 88, 80, 43, 45, 55, 63,  // 64-72
    68, 45, 48, 40, 68, 66, 45, 53, 90,  // 73-81
};

struct Category {
    const char* text;  // UTF-8 here, GBK once loaded
    std::vector<int> numbers;
};

const std::vector<Category>& categoryDefinitions() {
    static const std::vector<Category> all = {
        {" 吉祥运（健全、幸福、名誉等）",
         {1,  3,  5,  7,  8,  11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32,
          33, 35, 37, 39, 41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81}},
        {" 中吉运（多少有些障碍，但能获得吉运）",
         {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 73, 75}},
        {" 凶数运（逆境、浮沉、薄弱、病难、困难、多灾等）",
         {2,  4,  9,  10, 14, 19, 20, 22, 28, 34, 36, 40, 42, 43, 44, 46, 50,
          53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 72, 74, 76, 77, 78, 79, 80}},
        {" 首领运（兼备智、仁、勇三德，具有立于上位，统率众人之能力）",
         {3, 13, 16, 21, 23, 29, 31, 33, 37, 39, 41, 45, 47}},
        {" 财富运（多钱财、富贵、白手可获巨财 "
         "，即24数，财源广进。29数掴取财力。32数财帛裕如。33数，有意外之奇利等。）",
         {15, 16, 24, 29, 32, 33, 41, 52}},
        {" 艺能运（富有艺术天才，对于审美、艺术、演艺、体育有通达之能力）",
         {13, 14, 18, 23, 26, 33, 48}},
        {" 女德运（具有妇德、品性温良、助夫、爱子）", {3, 5, 6, 11, 13, 15, 16, 24, 31, 32, 35}},
        {" 孤独运（即妻凌夫或夫克妻之意）", {4, 10, 12, 14, 22, 28, 34}},
    };
    return all;
}

// The concatenated category texts of every number 1..81, built once.
const std::array<std::string, 82>& categoryTexts() {
    static const std::array<std::string, 82> texts = [] {
        // Index 0 stays empty so that a number is its own index. The lists overlap and the texts
        // add up in definition order: 3 gets those of the first, fourth and seventh category. The
        // index is not checked, so a listed number above 81 would write past the array.
        std::array<std::string, 82> out;
        for (const auto& category : categoryDefinitions()) {
            const std::string text = gbk(category.text);
            for (int n : category.numbers) out[std::size_t(n)] += text;
        }
        return out;
    }();
    return texts;
}

}  // namespace

int numerologyScore(int n) {
    return n >= 1 && n <= 81 ? kScores[std::size_t(n - 1)] : 0;
}

std::string numerologyText(std::string_view texts, int n) {
    if (n < 1 || n > 81) return {};
    static const std::string kHeadingTail = gbk("数理、");
    const std::string heading = std::to_string(n) + kHeadingTail;
    // Entries are closed by "|"; each heading follows the previous entry's "|" and blank lines.
    std::size_t at = 0;
    for (;;) {
        at = findGbk(texts, heading, at);
        if (at == std::string_view::npos) return {};
        // Searching for 1 also hits the second digit of 11 or 21; the character before that hit is
        // a digit, not "|", so the search moves on. A hit with nothing but blanks before it counts
        // as the first entry.
        const bool startsEntry =
            at == 0 || texts.find_last_not_of(" \r\n", at - 1) == std::string_view::npos ||
            texts[texts.find_last_not_of(" \r\n", at - 1)] == '|';
        if (startsEntry) break;
        at += heading.size();
    }
    // The last entry may lack its closing "|" and then runs to the end of the text.
    std::size_t end = findGbk(texts, "|", at);
    if (end == std::string_view::npos) end = texts.size();
    return std::string(texts.substr(at, end - at));
}

std::string luckCategories(int n) {
    return n >= 1 && n <= 81 ? categoryTexts()[std::size_t(n)] : std::string();
}

std::string gridElement(int n) {
    static const std::array<std::string, 10> byDigit = {gbk("水"), gbk("木"), gbk("木"), gbk("火"),
                                                        gbk("火"), gbk("土"), gbk("土"), gbk("金"),
                                                        gbk("金"), gbk("水")};
    // 23 leaves 3, which gives 火. The remainder keeps the sign of n, so -3 stays -3 and must not
    // reach the array.
    const int digit = n % 10;
    return digit < 0 ? std::string() : byDigit[std::size_t(digit)];
}

}  // namespace tovi
