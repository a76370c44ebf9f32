/*
 * Turns the typed naming conditions into a checked NamingConstraints and builds the given names
 * that meet them. readConstraints converts the UTF-8 input to GBK and hands over its result in one
 * piece at the end, so bad input leaves the caller's conditions as they were.
 * constrainedCandidates then forms each name, from the list or around the fixed character, and
 * passes it through the helper tests for avoided sounds, character level and element. Those
 * helpers work on GBK characters, and comparing sounds goes through pinyin with its tone marks
 * removed.
 */
#include "naming/name_constraints.h"

#include <algorithm>
#include <array>
#include <utility>

#include "characters/pinyin.h"
#include "namecheck/standard_chars.h"
#include "platform/gbk.h"
#include "platform/han_text.h"

namespace tovi {
namespace {

// A pinyin syllable (GBK, with tone marks) in plain letters: "míng" -> "ming", "lǜ" -> "lv".
std::string toneless(std::string_view gbkSyllable) {
    static const std::array<std::pair<const char*, char>, 25> kMarked = {{
        {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"é", 'e'}, {"ě", 'e'},
        {"è", 'e'}, {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ó", 'o'},
        {"ǒ", 'o'}, {"ò", 'o'}, {"ū", 'u'}, {"ú", 'u'}, {"ǔ", 'u'}, {"ù", 'u'}, {"ǖ", 'v'},
        {"ǘ", 'v'}, {"ǚ", 'v'}, {"ǜ", 'v'}, {"ü", 'v'},
    }};
    // The marks are matched in UTF-8, where each takes several bytes. Bytes that begin no listed
    // mark are copied one at a time, so plain letters pass through unchanged.
    const std::string utf8 = utf8FromGbkLenient(gbkSyllable);
    std::string plain;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto mark = std::find_if(kMarked.begin(), kMarked.end(), [&](const auto& m) {
            return utf8.compare(at, std::char_traits<char>::length(m.first), m.first) == 0;
        });
        if (mark != kMarked.end()) {
            plain += mark->second;
            at += std::char_traits<char>::length(mark->first);
        } else {
            plain += utf8[at++];
        }
    }
    return plain;
}

// The characters of a GBK text (two bytes each for Chinese text).
std::vector<std::string> charactersOf(std::string_view gbkText) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < gbkText.size();) {
        // The length is kept at 1 or more so that the loop moves forward even if no character
        // length is reported at this position.
        const std::size_t length = std::max<std::size_t>(1, charLengthAt(gbkText, at));
        out.emplace_back(gbkText.substr(at, length));
        at += length;
    }
    return out;
}

bool avoidsAll(std::string_view given, const std::vector<std::string>& avoided) {
    for (const auto& character : charactersOf(given)) {
        for (const auto& a : avoided) {
            if (soundsAlike(character, a)) return false;
        }
    }
    return true;
}

// Whether every character of `given` but the fixed one is level 1 in the general standard list.
bool levelOneThroughout(std::string_view given, std::string_view fixedChar) {
    // The exemption goes by the character and not by its place: a name that holds the fixed
    // character twice has both exempt.
    for (const auto& character : charactersOf(given)) {
        if (character != fixedChar && standardLevel(character) != 1) return false;
    }
    return true;
}

// One matching character is enough. The whole given name is searched, so a fixed character of the
// wanted element satisfies the condition for every name built with it.
bool holdsElement(const CharacterTables& t, std::string_view given, std::string_view element) {
    for (auto character : charactersOf(given)) {
        if (elementOfChar(t, character) == element) return true;
    }
    return false;
}

}  // namespace

std::string readConstraints(std::string_view fixedUtf8, int fixedPlace,
                            std::string_view avoidedUtf8, std::string_view wantedElementUtf8,
                            NamingConstraints& out) {
    // Filled step by step and moved into `out` after the last check. levelOneOnly and
    // allowSurnameChar are not read here, so on success `out` receives their defaults; a caller
    // must set them after this call.
    NamingConstraints c;
    if (!fixedUtf8.empty()) {
        const auto fixed = isChineseText(fixedUtf8) ? gbkFromUtf8(fixedUtf8) : std::nullopt;
        // A GBK Chinese character takes two bytes, so a size other than 2 means more than one
        // character was typed.
        if (!fixed || fixed->size() != 2) return gbk("字辈（固定的字）须是一个常用汉字");
        c.fixedChar = *fixed;
        c.fixedPlace = fixedPlace == 1 ? 1 : 0;
    }
    // Blanks and commas (half- or full-width, and 、) may separate the characters to avoid.
    std::string avoidedText(avoidedUtf8);
    for (const char* separator : {" ", ",", "，", "、", "　"}) {
        // Each pass erases one separator and searches again from the start, until none is left.
        // "明, 华" becomes "明华", which charactersOf later splits into two avoided characters. Text
        // made of separators alone ends up empty and avoids nothing.
        for (std::size_t at; (at = avoidedText.find(separator)) != std::string::npos;) {
            avoidedText.erase(at, std::char_traits<char>::length(separator));
        }
    }
    if (!avoidedText.empty()) {
        const auto avoided = isChineseText(avoidedText) ? gbkFromUtf8(avoidedText) : std::nullopt;
        if (!avoided) return gbk("要避开的字须是常用汉字，字与字之间可用空格或逗号隔开");
        c.avoided = charactersOf(*avoided);
    }
    if (!wantedElementUtf8.empty()) {
        const std::string element = gbkFromUtf8(wantedElementUtf8).value_or("");
        const auto& elements = elementChars();
        if (std::find(elements.begin(), elements.end(), element) == elements.end())
            return gbk("想要的五行须是金、木、水、火、土之一");
        c.wantedElement = element;
    }
    out = std::move(c);
    return {};
}

bool soundsAlike(std::string_view character, std::string_view avoided) {
    if (character == avoided) return true;
    // The two sides are treated differently: the candidate counts with its first reading, the
    // avoided character with all its readings. Swapping the arguments can therefore change the
    // answer when a character has several readings.
    const std::string reading = toneless(pinyinOf(character, 1));
    // Without a reading there is nothing to compare by sound, so such a character matches none but
    // itself.
    if (reading.empty()) return false;
    for (int k = 1, n = readingCount(avoided); k <= n; ++k) {
        if (toneless(pinyinOf(avoided, k)) == reading) return true;
    }
    return false;
}

std::vector<std::string> constrainedCandidates(const CharacterTables& t,
                                               const std::vector<std::string>& names,
                                               const std::vector<std::string>& singles,
                                               const NamingConstraints& c) {
    std::vector<std::string> out;
    auto consider = [&](std::string given) {
        // The fixed character is tested here too. If it sounds like an avoided one, every name
        // built with it drops out and the result is empty.
        if (!avoidsAll(given, c.avoided)) return;
        if (c.levelOneOnly && !levelOneThroughout(given, c.fixedChar)) return;
        if (!c.wantedElement.empty() && !holdsElement(t, given, c.wantedElement)) return;
        out.push_back(std::move(given));
    };
    if (c.fixedChar.empty()) {
        for (const auto& name : names) consider(name);
    } else {
        for (const auto& single : singles) {
            // Place 0 gives fixed + single, any other place single + fixed. `names` is not
            // consulted on this path.
            consider(c.fixedPlace == 0 ? c.fixedChar + single : single + c.fixedChar);
        }
    }
    return out;
}

}  // namespace tovi
