#include "platform/gbk.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "support/icu_gbk.h"

namespace tovi {
namespace {

TEST(Gbk, RoundTripsChineseAsciiAndMixedText) {
    for (const char* text : {"", "abc", "王小明", "张 伟\r\n1.2", "鷩龍湾", "A明B"}) {
        auto g = gbkFromUtf8(text);
        ASSERT_TRUE(g) << text;
        auto back = utf8FromGbk(*g);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, text);
    }
    EXPECT_EQ(gbkFromUtf8("明")->size(), 2u);
    EXPECT_EQ(*gbkFromUtf8("明"), "\xC3\xF7");
}

TEST(Gbk, CharactersGbkCannotHoldAreErrorsNotQuestionMarks) {
    for (const char* text : {"😀", "a😀b", "ᄀ", "\xE2\x82" /* truncated UTF-8 */, "\xFF"}) {
        EXPECT_FALSE(gbkFromUtf8(text)) << text;
    }
    // Invalid GBK: lone lead byte at the end, bad trail byte.
    EXPECT_FALSE(utf8FromGbk("\xC3"));
    EXPECT_FALSE(utf8FromGbk("\xC3\x7F"));
    EXPECT_EQ(utf8FromGbkLenient("a\xC3"), "a\xEF\xBF\xBD");
}

std::string utf8Of(UChar32 c) {
    char bytes[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    return std::string(bytes, std::size_t(length));
}

// ICU's converters let the default-ignorable characters vanish even with the stop callback; the
// text layer must refuse them like any other character that GBK lacks.
TEST(Gbk, EveryDefaultIgnorableCodePointIsRefusedInEveryDirection) {
    int walked = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (!u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) continue;
        ++walked;
        const std::string alone = utf8Of(c);
        EXPECT_EQ(gbkFromUtf8(alone), std::nullopt) << std::hex << c;
        EXPECT_EQ(gbkFromUtf8("明" + alone + "a"), std::nullopt) << std::hex << c;
        EXPECT_EQ(gbkFromUtf8("2.0" + alone), std::nullopt) << std::hex << c;
    }
    EXPECT_GT(walked, 4000) << "U+E0000-U+E0FFF alone are 4096";

    // The other way: no GBK character decodes to one of them, strictly or for display.
    auto decodesToIgnorable = [](const std::string& utf8) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
        for (int32_t pos = 0; pos < int32_t(utf8.size());) {
            UChar32 c = 0;
            U8_NEXT(bytes, pos, int32_t(utf8.size()), c);
            if (c < 0 || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return true;
        }
        return false;
    };
    std::string every;
    for (int b = 0; b < 0x80; ++b) every += char(b);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) every += {char(lead), char(trail)};
        }
    }
    ASSERT_TRUE(isValidGbk(every));
    const auto strict = utf8FromGbk(every);
    ASSERT_TRUE(strict);
    EXPECT_FALSE(decodesToIgnorable(*strict));
    EXPECT_EQ(utf8FromGbkLenient(every), *strict);
    EXPECT_EQ(gbkFromUtf8(*strict), every) << "every GBK character round-trips";
}

// The conversions read tables written from ICU's converter at build time; they must answer
// exactly as the converter does, for every GBK code and every code point, alone and in a text.
TEST(Gbk, TablesAnswerAsIcusConverterForEveryCodeAndCodePoint) {
    int mapped = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string code{char(lead), char(trail)};
            const auto ours = utf8FromGbk(code);
            ASSERT_EQ(ours, testing::icuUtf8FromGbk(code)) << std::hex << lead << " " << trail;
            ASSERT_EQ(utf8FromGbk("a" + code + "\xC3\xF7"),
                      testing::icuUtf8FromGbk("a" + code + "\xC3\xF7"));
            if (ours && code[1] != 0) ++mapped;
        }
    }
    EXPECT_GT(mapped, 21000) << "GBK holds 21,886 characters";
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        const std::string text = utf8Of(c);
        ASSERT_EQ(gbkFromUtf8(text), testing::icuGbkFromUtf8(text)) << std::hex << c;
        if (c % 7 == 0) {
            ASSERT_EQ(gbkFromUtf8("明" + text + "1"), testing::icuGbkFromUtf8("明" + text + "1"));
        }
    }
    // Bytes that are not UTF-8: surrogates, overlong forms, beyond U+10FFFF, cut sequences.
    for (const char* bad : {"\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xE6\x98", "a\xE6",
                            "\x80", "\xFE\xFF"}) {
        EXPECT_EQ(gbkFromUtf8(bad), std::nullopt) << bad;
        EXPECT_EQ(testing::icuGbkFromUtf8(bad), std::nullopt) << bad;
    }
}

// Code page 936 also maps the single bytes 0x80 (U+20AC) and 0xFF (U+F8F5); they are no GBK
// characters, so neither direction lets them through and display shows them as U+FFFD.
TEST(Gbk, BytesOutsideGbkAreRefusedBothWays) {
    for (const char* bad : {"\x80", "\xFF", "1.0\xFF", "\xC3\xF7\x80", "\xC3\xFF"}) {
        EXPECT_FALSE(isValidGbk(bad)) << bad;
        EXPECT_EQ(utf8FromGbk(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(utf8FromGbkLenient("\xFF"), "\uFFFD");
    EXPECT_EQ(utf8FromGbkLenient("a\x80\xC3\xF7\xFF"),
              "a\uFFFD"
              "明\uFFFD");
    EXPECT_EQ(utf8FromGbkLenient("\xC3\xFF"
                                 "b"),
              "\uFFFD\uFFFD"
              "b");
    EXPECT_EQ(gbkFromUtf8("€"), std::nullopt);
    EXPECT_EQ(gbkFromUtf8("\uF8F5"), std::nullopt);
    EXPECT_TRUE(isValidGbk(""));
    EXPECT_TRUE(isValidGbk("a\xC3\xF7\x81\x40\xFE\xFE"));
}

// A conversion that stops half-way through a character leaves nothing behind for the next one,
// and threads convert side by side.
TEST(Gbk, EveryConversionStartsCleanInEveryThread) {
    EXPECT_FALSE(gbkFromUtf8("\xE2\x82"));  // the first two bytes of "€"
    EXPECT_EQ(gbkFromUtf8("abc"), "abc");
    EXPECT_FALSE(utf8FromGbk("\xC3"));  // a lone lead byte; C3 41 would be a character
    EXPECT_EQ(utf8FromGbk("A"), "A");
    EXPECT_EQ(utf8FromGbkLenient("\xC3"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8FromGbkLenient("A"), "A");

    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (std::size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&wrong, t] {
            for (int i = 0; i < 2000; ++i) {
                const auto g = gbkFromUtf8("王小明" + std::to_string(i));
                if (!g || utf8FromGbk(*g) != "王小明" + std::to_string(i)) ++wrong[t];
                if (gbkFromUtf8("a😀b") || utf8FromGbk("\xC3")) ++wrong[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// 乗 is 81 5C and 弢 is 8F 7C in GBK: their trail bytes read as '\\' and '|' in ASCII.
TEST(Gbk, SearchMatchesOnlyAtCharacterBoundaries) {
    const std::string backslashTrail = *gbkFromUtf8("乗");
    const std::string barTrail = *gbkFromUtf8("弢");
    ASSERT_EQ(backslashTrail, "\x81\x5C");
    ASSERT_EQ(barTrail, "\x8F\x7C");

    const std::string text = backslashTrail + barTrail + "\\|" + backslashTrail;
    EXPECT_EQ(findGbk(text, "\\"), 4u);
    EXPECT_EQ(findGbk(text, "|"), 5u);
    EXPECT_FALSE(containsGbk(backslashTrail + barTrail, "\\"));
    EXPECT_FALSE(containsGbk(backslashTrail + barTrail, "|"));
    EXPECT_EQ(findGbk(text, backslashTrail), 0u);
    EXPECT_EQ(findGbk(text, backslashTrail, 1), 6u);
    EXPECT_EQ(charAtByte(text, 1), backslashTrail);

    // A trail byte followed by the lead byte of the next character must not form a match.
    const std::string ming = *gbkFromUtf8("明");  // C3 F7
    const std::string crossing = std::string(1, ming[1]) + ming[0];
    EXPECT_FALSE(containsGbk(ming + ming, crossing));
    // A lone lead byte is not the first half of a character.
    EXPECT_FALSE(containsGbk(ming, std::string(1, ming[0])));
    EXPECT_EQ(findGbk("a" + ming + "\xC3", "\xC3"), 3u);
    EXPECT_EQ(findGbk("", "a"), std::string_view::npos);
    EXPECT_EQ(findGbk("a", ""), std::string_view::npos);
}

TEST(Gbk, CharactersByBytePosition) {
    const std::string text = *gbkFromUtf8("王a小明");
    EXPECT_EQ(charAtByte(text, 0), text.substr(0, 2));
    EXPECT_EQ(charAtByte(text, 1), text.substr(0, 2));
    EXPECT_EQ(charAtByte(text, 2), "a");
    EXPECT_EQ(charAtByte(text, 4), text.substr(3, 2));
    EXPECT_EQ(charAtByte(text, 99), "");
    EXPECT_EQ(charCount(text), 4u);
    EXPECT_EQ(charLengthAt("\xC3", 0), 1u);
    EXPECT_EQ(charsOf(text), (std::vector<std::string_view>{text.substr(0, 2), "a",
                                                            text.substr(3, 2), text.substr(5, 2)}));
    EXPECT_EQ(charsOf("a\xC3"), (std::vector<std::string_view>{"a", "\xC3"}));
    EXPECT_TRUE(charsOf("").empty());

    // bytesAt follows byte positions literally, counted from 1.
    EXPECT_EQ(bytesAt(text, 1, 2), text.substr(0, 2));
    EXPECT_EQ(bytesAt(text, 2, 2), text.substr(1, 2));
    EXPECT_EQ(bytesAt(text, 7, 2), text.substr(6, 1));
    EXPECT_EQ(bytesAt(text, 0, 2), "");
    EXPECT_EQ(bytesAt(text, 8, 2), "");

    // The last character by byte position, whatever the characters really are.
    EXPECT_EQ(lastCharByPosition(text), text.substr(6, 1));
    EXPECT_EQ(lastCharByPosition(*gbkFromUtf8("小明")), *gbkFromUtf8("明"));
    EXPECT_EQ(lastCharByPosition("a"), "a");
    EXPECT_EQ(lastCharByPosition(""), "");
}

TEST(Gbk, TruncationTowardZero) {
    struct Case {
        double in;
        int out;
    } cases[] = {{103.11, 103},
                 {41.26, 41},
                 {-0.5, 0},
                 {-2.9, -2},
                 {20.5, 20},
                 {0.0, 0},
                 {1e12, std::numeric_limits<int>::max()},
                 {-1e12, std::numeric_limits<int>::min()},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(truncToInt(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tovi
