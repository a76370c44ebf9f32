#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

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

// Converters are kept per thread and reused: a conversion that stops half-way through a
// character must leave nothing behind for the next one, and threads must not share state.
TEST(Gbk, ReusedConvertersStartEveryConversionClean) {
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
