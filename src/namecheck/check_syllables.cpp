/*
 * Turns marked pinyin into plain letters with a tone, and folds syllables that sound alike into
 * one spelling.
 */
#include "namecheck/check_syllables.h"

#include <cctype>

#include "platform/gbk.h"

namespace tovi::namecheck {

std::string nearForm(std::string s) {
    // At most one initial rule and one ending rule apply: "zhang" becomes "zang", then "zan". The
    // syllables "n", "ng", "hm" and "hng" have no vowel and keep their first letter.
    if (s.size() > 1 && s[1] == 'h' && (s[0] == 'z' || s[0] == 'c' || s[0] == 's')) {
        s.erase(1, 1);
    } else if (!s.empty() && s[0] == 'n' && s != "n" && s != "ng") {
        s[0] = 'l';
    } else if (!s.empty() && s[0] == 'h' && s != "hm" && s != "hng") {
        s[0] = 'f';
    }
    // The length tests keep a bare "ang" or "eng" whole, while a bare "ing" does become "in".
    if (s.size() > 3 && s.compare(s.size() - 3, 3, "ang") == 0)
        s.pop_back();
    else if (s.size() > 3 && s.compare(s.size() - 3, 3, "eng") == 0)
        s.pop_back();
    else if (s.size() >= 3 && s.compare(s.size() - 3, 3, "ing") == 0)
        s.pop_back();
    return s;
}

std::pair<std::string, int> parsePinyin(std::string_view pinyin) {
    // The marked vowels in GBK (two bytes each) with the letter and tone they stand for.
    static const auto marks = [] {
        static constexpr const char* kMarked[][2] = {
            {"ā", "a1"}, {"á", "a2"}, {"ǎ", "a3"}, {"à", "a4"}, {"ē", "e1"}, {"é", "e2"},
            {"ě", "e3"}, {"è", "e4"}, {"ī", "i1"}, {"í", "i2"}, {"ǐ", "i3"}, {"ì", "i4"},
            {"ō", "o1"}, {"ó", "o2"}, {"ǒ", "o3"}, {"ò", "o4"}, {"ū", "u1"}, {"ú", "u2"},
            {"ǔ", "u3"}, {"ù", "u4"}, {"ǖ", "v1"}, {"ǘ", "v2"}, {"ǚ", "v3"}, {"ǜ", "v4"},
            {"ü", "v5"}, {"ń", "n2"}, {"ň", "n3"}, {"ǹ", "n4"}, {"ê", "e5"}};
        std::array<std::pair<std::string, std::string>, std::size(kMarked)> m;
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = {gbk(kMarked[i][0]), kMarked[i][1]};
        return m;
    }();
    std::string plain;
    // Stays neutral unless a tone mark is met.
    int tone = 5;
    for (std::size_t pos = 0; pos < pinyin.size();) {
        const std::size_t len = charLengthAt(pinyin, pos);
        if (len == 1) {
            plain += char(std::tolower(static_cast<unsigned char>(pinyin[pos])));
        } else {
            const std::string_view ch = pinyin.substr(pos, len);
            // A two-byte character that is not in the list is dropped.
            for (const auto& [marked, spelled] : marks) {
                if (marked == ch) {
                    plain += spelled[0];
                    // A '5' supplies a letter without touching the tone, so "lüè" gives "lve" with
                    // tone 4.
                    if (spelled[1] != '5') tone = spelled[1] - '0';
                    break;
                }
            }
        }
        pos += len;
    }
    return {plain, tone};
}

}  // namespace tovi::namecheck
