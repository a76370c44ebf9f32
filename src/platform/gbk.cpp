/*
 * Converts between GBK and UTF-8 by table and walks GBK text character by character. The strict
 * conversions give up at the first bad input, and the lenient ones call them on pieces and fill in
 * for what fails. Characters are measured in two ways: validCharLengthAt checks the trail byte and
 * answers 0 for bad bytes, while charLengthAt takes a lead byte with whatever follows it, so that
 * splitting, searching and counting always move forward.
 */
#include "platform/gbk.h"

#include <unicode/utf8.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/gbk_tables.h"

namespace tovi {

// Through the mapping table; nullopt at the first byte that starts no valid character or a code
// that has no character.
std::optional<std::string> utf8FromGbk(std::string_view gbk) {
    std::string out;
    // Two GBK bytes become at most three in UTF-8, so this is enough room for any text of two-byte
    // characters.
    out.reserve(gbk.size() * 3 / 2);
    for (std::size_t pos = 0; pos < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[pos]);
        if (lead < 0x80) {
            out += char(lead);
            ++pos;
            continue;
        }
        // A lead byte at the very end has no partner and gets 0, which fails like an unmapped
        // code.
        const char16_t c = pos + 1 < gbk.size()
                               ? unicodeOfGbkCode(lead, static_cast<unsigned char>(gbk[pos + 1]))
                               : 0;
        if (c == 0) return std::nullopt;
        char bytes[3];
        std::int32_t length = 0;
        // The macro checks nothing; three bytes suffice because a char16_t value never needs a
        // fourth.
        U8_APPEND_UNSAFE(bytes, length, c);
        out.append(bytes, std::size_t(length));
        pos += 2;
    }
    return out;
}

// Checks only the form of the byte pairs, not the table, so a text that passes can still hold a
// code without a character.
bool isValidGbk(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = validCharLengthAt(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::size_t validCharLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return 1;
    if (!isGbkLeadByte(lead) || pos + 1 >= text.size()) return 0;
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 0;
}

// Code page 936 also gives the single bytes 0x80 and 0xFF a meaning (U+20AC, U+F8F5). They are
// no GBK characters: the tables map neither way.
std::optional<std::string> gbkFromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = std::int32_t(utf8.size());
    for (std::int32_t pos = 0; pos < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        if (c < 0) return std::nullopt;  // not UTF-8
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // The table is indexed by 16-bit values, so characters beyond U+FFFF must be turned away
        // before the lookup.
        const std::uint16_t code = c <= 0xFFFF ? gbk_tables::kFromUnicode[c] : 0;
        if (code == 0) return std::nullopt;
        // The lead byte is the high half: code 0xD6D0 goes out as D6, then D0.
        out += char(code >> 8);
        out += char(code & 0xFF);
    }
    return out;
}

std::string gbkFromUtf8Lenient(std::string_view utf8, std::optional<std::string_view> replacement) {
    // Text that converts as a whole skips the piecewise loop.
    if (auto whole = gbkFromUtf8(utf8)) return std::move(*whole);
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The first byte alone sets the length; a stray continuation byte counts as one, so the
        // loop still advances.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 1;
        // substr clips a sequence cut off by the end of the text, so the step below uses the
        // piece's real size.
        const std::string_view piece = utf8.substr(i, length);
        if (const auto converted = gbkFromUtf8(piece)) {
            out += *converted;
        } else {
            out += replacement.value_or(piece);
        }
        i += piece.size();
    }
    return out;
}

std::string utf8FromGbkLenient(std::string_view gbk) {
    // Runs of valid characters convert as they are; every byte that starts no valid character
    // becomes U+FFFD.
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        if (end == runStart) return;
        const auto converted = utf8FromGbk(gbk.substr(runStart, end - runStart));
        out += converted ? std::string_view(*converted) : kReplacement;
    };
    for (std::size_t pos = 0; pos < gbk.size();) {
        const std::size_t length = validCharLengthAt(gbk, pos);
        if (length > 0) {
            pos += length;
            continue;
        }
        flushRun(pos);
        out += kReplacement;
        // Only the bad byte is skipped, and the next one gets its own chance: 81 20 41 gives
        // U+FFFD, then a space and "A".
        runStart = ++pos;
    }
    flushRun(gbk.size());
    return out;
}

std::string gbk(std::string_view utf8Literal) {
    auto out = gbkFromUtf8(utf8Literal);
    return out ? *out : std::string();
}

std::size_t charLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    // The trail byte is not checked: 81 20 counts as two bytes here, though validCharLengthAt
    // answers 0 for it.
    if (isGbkLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) return 2;
    return 1;
}

std::vector<std::string_view> charsOf(std::string_view gbkText) {
    std::vector<std::string_view> out;
    // The step reads the view just added, which is never empty while `at` is inside the text.
    for (std::size_t at = 0; at < gbkText.size(); at += out.back().size())
        out.push_back(gbkText.substr(at, charLengthAt(gbkText, at)));
    return out;
}

namespace {
// Whether a match of `length` bytes at the boundary `pos` also ends at one, so that a needle
// ending in a lead byte never matches the first half of a character.
bool endsAtBoundary(std::string_view text, std::size_t pos, std::size_t length) {
    // For the text D6 D0 and the one-byte needle D6, the walk goes from 0 to 2, past the end at 1,
    // so the match is rejected.
    const std::size_t end = pos + length;
    while (pos < end) pos += charLengthAt(text, pos);
    return pos == end;
}
}  // namespace

std::size_t findGbk(std::string_view text, std::string_view needle, std::size_t from) {
    // An empty needle is never found, unlike with string_view::find.
    if (needle.empty() || needle.size() > text.size()) return std::string_view::npos;
    std::size_t pos = from;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    // Stepping by whole characters keeps the search off trail bytes; a `from` past the end skips
    // the loop and gives npos.
    for (; pos + needle.size() <= text.size(); pos += charLengthAt(text, pos)) {
        if (static_cast<unsigned char>(text[pos]) == first &&
            text.compare(pos, needle.size(), needle) == 0 &&
            endsAtBoundary(text, pos, needle.size())) {
            return pos;
        }
    }
    return std::string_view::npos;
}

std::string_view charAtByte(std::string_view text, std::size_t pos) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t len = charLengthAt(text, at);
        // A position on a trail byte gives the whole pair: in D6 D0 41, position 1 returns D6 D0.
        if (pos < at + len) return text.substr(at, len);
        at += len;
    }
    return {};
}

std::string_view bytesAt(std::string_view text, std::size_t start, std::size_t count) {
    // Positions count from 1, so 0 would wrap in the subtraction below.
    if (start == 0 || start > text.size()) return {};
    return text.substr(start - 1, count);
}

std::string_view lastCharByPosition(std::string_view text) {
    if (text.empty()) return {};
    // Five bytes give start 6 / 2 * 2 - 1 = 5 and a lone byte; six give 7 / 2 * 2 - 1 = 5 and
    // bytes 5 and 6. Pairs are counted from the start without regard to one-byte characters.
    return bytesAt(text, (text.size() + 1) / 2 * 2 - 1, 2);
}

std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += charLengthAt(text, pos)) ++n;
    return n;
}

int truncToInt(double value) {
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined; infinities end here too.
    if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(t);
}

}  // namespace tovi
