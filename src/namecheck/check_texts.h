#pragma once
// The texts of the whole-name check's findings (GBK), one function per kind of finding.
#include <string>
#include <string_view>

#include "namecheck/check_tables.h"

namespace tovi::namecheck {

// A UTF-8 literal as GBK, converted once: the findings are written for many names.
const std::string& lit(const char* utf8Literal);

// 「text」
std::string quoted(std::string_view gbkText);

// Why a run of the name sounds like an unwanted word.
enum class SoundWhy {
    Same,          // the same syllables and tones
    OtherTones,    // the same syllables in other tones
    NearSounds,    // the same tones with sounds that speakers merge
    Pun,           // the surname with the given name's first character
    OtherReading,  // another reading of a character that has several
};

// `blocks`: the match blocks the name (the text then says it is easily teased).
std::string soundText(SoundWhy why, bool blocks, std::string_view run, const UnwantedWord& word);
std::string unwantedCharText(std::string_view ch);
std::string ordinaryWordText(std::string_view text);
std::string namesakeText(const Person& person);
std::string readingsText(std::string_view ch);
std::string sameTonesText(std::string_view run, int tone);
std::string outsideStandardText(std::string_view ch);
std::string levelThreeText(std::string_view ch);
std::string outsideGb2312Text(std::string_view ch);
std::string passportUmlautText(std::string_view passport);
std::string tooLongText(int maxChars);

}  // namespace tovi::namecheck
