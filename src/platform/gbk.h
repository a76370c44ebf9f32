#pragma once
// The GBK text layer. Domain texts are GBK byte strings: a Chinese character is two bytes (lead
// byte 0x81-0xFE, trail byte 0x40-0xFE except 0x7F), everything else one byte. Conversions are
// strict: a character that GBK cannot hold, or bytes that are not valid, make the conversion fail
// instead of turning into '?' or vanishing. That includes the invisible (default-ignorable)
// characters such as U+200B or U+FEFF, and the single bytes 0x80 and 0xFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gbk_tables.h"

namespace tovi {

// UTF-8 -> GBK. nullopt when the text holds a character that GBK lacks or is not valid UTF-8.
std::optional<std::string> gbkFromUtf8(std::string_view utf8);

// UTF-8 -> GBK that never fails: each UTF-8 sequence (judged by its first byte) that GBK cannot
// hold becomes `replacement`, or keeps its bytes when there is none.
std::string gbkFromUtf8Lenient(std::string_view utf8, std::optional<std::string_view> replacement);

// GBK -> UTF-8. nullopt when the bytes are not valid GBK.
std::optional<std::string> utf8FromGbk(std::string_view gbk);

// GBK -> UTF-8 for display: each byte that starts no valid character becomes U+FFFD. Never fails.
std::string utf8FromGbkLenient(std::string_view gbk);

// The character of the two-byte GBK code `lead`, `trail` (a BMP code point), or 0 when the bytes
// are no GBK character.
inline char16_t unicodeOfGbkCode(unsigned char lead, unsigned char trail) {
    namespace tables = gbk_tables;
    if (lead < tables::kFirstLead || lead > tables::kLastLead || trail < tables::kFirstTrail ||
        trail > tables::kLastTrail || trail == 0x7F)
        return 0;
    return tables::kToUnicode[(lead - tables::kFirstLead) * tables::kTrailCount +
                              (trail - tables::kFirstTrail)];
}

// Writing helper for the core's literals, which are UTF-8 in the source: converts a literal that
// is known to be GBK-clean. An unconvertible literal is a programming error and yields "".
std::string gbk(std::string_view utf8Literal);

inline bool isGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Whether every byte of `text` belongs to a valid character: a byte 0x00-0x7F, or a lead byte
// with its trail byte.
bool isValidGbk(std::string_view text);

// Length of the valid character that starts at byte `pos` (1 or 2), or 0 when the byte there
// starts none (0x80, 0xFF, a lead byte without a valid trail byte) or pos is at or past the end.
std::size_t validCharLengthAt(std::string_view text, std::size_t pos);

// Length in bytes of the character that starts at byte `pos` (1 or 2; 0 at or past the end).
// A lead byte at the very end counts as one byte.
std::size_t charLengthAt(std::string_view text, std::size_t pos);

// The characters of a GBK text, each as its own view into it (a lone lead byte at the end is a
// character of one byte).
std::vector<std::string_view> charsOf(std::string_view gbkText);

// Position of the first occurrence of `needle` in `text` at or after `from` that starts at a
// character boundary, or npos. A trail byte that looks like ASCII never starts a match.
// `from` must itself be a character boundary (0, or a position this function returned plus
// the needle's length).
std::size_t findGbk(std::string_view text, std::string_view needle, std::size_t from = 0);

inline bool containsGbk(std::string_view text, std::string_view needle) {
    return findGbk(text, needle) != std::string_view::npos;
}

// The whole character that covers byte `pos` (0-based), found by walking from the start;
// empty when pos is past the end.
std::string_view charAtByte(std::string_view text, std::size_t pos);

// `count` bytes starting at the 1-based byte position `start`, clipped to the text: the rule
// by which names are taken apart ("the first character is bytes 1-2").
std::string_view bytesAt(std::string_view text, std::size_t start, std::size_t count);

// The last character by byte position: bytes 2k-1 and 2k (counted from 1) of a text of 2k-1 or
// 2k bytes; for an odd length that is the lone last byte. Empty for the empty text.
std::string_view lastCharByPosition(std::string_view text);

// Number of characters of a GBK text.
std::size_t charCount(std::string_view text);

// Floating point to whole number, truncating toward zero. NaN gives 0; values beyond the range
// of int are clamped to it.
int truncToInt(double value);

}  // namespace tovi
