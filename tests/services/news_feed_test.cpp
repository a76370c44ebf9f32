// The news feed's format: lines, caption and address, the link box's width and which addresses
// a click opens.
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "services/news_feed.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using Lines = std::vector<std::string>;

TEST(NewsFeed, BodySplitsAtEveryLineBreakCrLfOrLf) {
    struct Case {
        std::string body;
        Lines lines;
    };
    const Case cases[] = {
        {"a|>x\r\nb|>y", {"a|>x", "b|>y"}},
        {"a|>x\r\nb|>y\r\n", {"a|>x", "b|>y"}},  // no empty line after the last CR LF
        {"a|>x\r\n\r\nb|>y", {"a|>x", "", "b|>y"}},
        {"a|>x\nb|>y", {"a|>x", "b|>y"}},  // a feed saved with LF line breaks
        {"a|>x\nb|>y\n", {"a|>x", "b|>y"}},
        {"a|>x\r\nb|>y\nc|>z\r\n", {"a|>x", "b|>y", "c|>z"}},  // mixed
        {"a\rb|>x", {"a\rb|>x"}},                              // a lone CR ends nothing
        {"a|>x\r\n\r\n", {"a|>x", ""}},
        {"", {""}},
        {"\r\n", {""}},
        {"\n", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitNewsFeed(c.body), c.lines) << c.body;
}

TEST(NewsFeed, OnlyABodyWithTheSeparatorIsAFeed) {
    EXPECT_TRUE(isUsableNewsFeed(g("新闻|>http://a")));
    EXPECT_TRUE(isUsableNewsFeed("\r\n|>"));
    EXPECT_FALSE(isUsableNewsFeed(""));
    EXPECT_FALSE(isUsableNewsFeed("news | > http://a\r\n"));
    // 0x81 0x7C is one GBK character whose trail byte looks like '|'.
    ASSERT_TRUE(utf8FromGbk("\x81\x7C"));
    EXPECT_FALSE(isUsableNewsFeed("\x81\x7C>"));
}

TEST(NewsFeed, LineSplitsIntoCaptionAndAddress) {
    struct Case {
        std::string line, caption, address;
    };
    const Case cases[] = {
        {g("宝宝取名新版|>http://example.com/a"), g("宝宝取名新版"), "http://example.com/a"},
        {"a|>b|>c", "a", "b"},  // only the first two pieces count
        {"|>http://x", "", "http://x"},
        {"caption|>", "caption", ""},
        {g("只有标题"), g("只有标题"), ""},
        {"\x81\x7C>x|>http://y", "\x81\x7C>x", "http://y"},
        // Control characters (ESC, BEL, NUL, DEL) never reach the caption.
        {g("新") + "\x1b[2J" + g("闻") + std::string("\x07\0\x7f", 3) + "|>http://x",
         g("新") + "[2J" + g("闻"), "http://x"},
        {"\ta\rb", "ab", ""},
    };
    for (const Case& c : cases) {
        const NewsItem item = splitNewsLine(c.line);
        EXPECT_EQ(item.caption, c.caption) << c.line;
        EXPECT_EQ(item.address, c.address) << c.line;
    }
}

TEST(NewsFeed, WidthIsTheCaptionsBytesTimesHalfAnA) {
    struct Case {
        std::string caption;
        int widthOfA, width;
    };
    const Case cases[] = {
        {g("十个汉字的新闻标题啊"), 8, 80},
        {"ABCDE", 8, 20},
        {g("新闻"), 7, 14},
        {"abc", 7, 10},  // 10.5 truncated
        {"", 8, 0},
        {"abc", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newsCaptionWidth(c.caption, c.widthOfA), c.width)
            << c.caption.size() << " bytes, A " << c.widthOfA;
    }
}

TEST(NewsFeed, OnlyHttpAndHttpsAddressesAreOpened) {
    for (const char* yes : {"http://example.com", "https://example.com/news?id=1",
                            "HTTP://EXAMPLE.COM", " https://a.b/c "}) {
        EXPECT_TRUE(isWebAddress(yes)) << yes;
    }
    for (const char* no : {"", "file:///etc/passwd", "ftp://example.com", "javascript:alert(1)",
                           "mailto:a@b.c", "example.com", "http://", "http:///path", "httpx://a",
                           "/usr/bin/xterm", "smb://host/share"}) {
        EXPECT_FALSE(isWebAddress(no)) << no;
    }
}

}  // namespace
}  // namespace tovi
