#pragma once
// The pronunciation service: the pinyin readings of a GBK character, most common reading first,
// written with tone marks (for example "míng"), and their initials (声母).
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

// Number of readings of the text. A single character: its readings in the built-in dictionary
// (0 when it has none). A longer text: 1 when any of its characters has a reading (the text's
// reading is then the first readings of its characters joined by spaces), else 0.
int readingCount(std::string_view gbkText);

// Pinyin of reading k (counted from 1) as GBK text; empty when there is no such reading.
std::string pinyinOf(std::string_view gbkText, int k);

// Initial of reading k in Latin letters: one of b p m f d t n l g k h j q x zh ch sh r z c s,
// or the empty text for a syllable without one (a, e, o, y..., w...) or no reading.
std::string initialOf(std::string_view gbkText, int k);

// A surname read as a surname: one syllable per character (GBK, tone marks; empty for a character
// without a reading). A two-character text that the compound-surname table holds reads as that
// table gives it (尉迟 yù chí, 单于 chán yú); otherwise each character reads its surname reading
// where that differs from reading 1 (单 shàn, 华 huà, 乐 yuè), else its reading 1.
std::vector<std::string> surnameReadings(std::string_view gbkSurname);

// The syllables of surnameReadings joined by single spaces.
std::string surnamePinyin(std::string_view gbkSurname);

// The initial of a pinyin syllable (plain ASCII or with tone marks).
std::string initialOfSyllable(std::string_view syllable);

}  // namespace tovi
