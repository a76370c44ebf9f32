// The news ticker's logic on a real record store made by the install step: which lines scroll,
// what 现行行号 holds afterwards, the timers' periods, and the store failing at either use.
#include <gtest/gtest.h>

#include "services/news_feed.h"
#include "services/news_ticker.h"
#include "store/store_test_support.h"
#include "support/text_literals.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

using testing::WriteProtection;
using testing_text::g;
using testing_text::u;

constexpr int kStrip = 100;
// A caption is half of this wide per byte, here 4: the 10 bytes of 第一条新闻 give a link 40 wide.
constexpr int kWidthOfA = 8;

class NewsTickerTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const auto init = testing::runCli({"store", "init", dir}, scratch, scratch);
        ASSERT_EQ(init.exitCode, 0) << init.err;
        context.directory = dir;
        // In the checks below, 300 comes back as checkPeriod while the ticker waits for the next
        // fetch, and 17 as scrollPeriod while an item moves.
        context.periods = {50, 300, 17};
        context.stripWidth = kStrip;
        context.widthOfA = kWidthOfA;
    }

    void setCounter(int line) {
        const auto set = testing::runCli(
            {"store", "set", "现行行号", std::to_string(line), "--dir", dir}, scratch, scratch);
        ASSERT_EQ(set.exitCode, 0) << set.err;
    }
    // Reads the number from the store itself, not from ticker.nextLine, so a test can tell a saved
    // number from one held only in memory.
    int counter() {
        const NewsLine stored = readNewsLine(dir);
        EXPECT_TRUE(stored.opened);
        return stored.line;
    }

    // Applies a fetched body and scrolls until the ticker stops; the items shown, in order, as
    // "caption|address" in UTF-8. Checks that every item crosses the whole strip.
    std::vector<std::string> play(const std::string& body) {
        // The ticker is not reset here: a second play() in the same test acts as the next fetch of
        // a running program. Tests that need a fresh start assign ticker = {} first.
        applyFetchedNews(ticker, readFetchedNews(body, dir), context);
        std::vector<std::string> shown;
        if (ticker.scrollPeriod == 0) return shown;
        shown.push_back(u(ticker.caption) + "|" + u(ticker.address));
        int ticksOfItem = 0;
        // The tick limit ends the loop even if the ticker never stops by itself.
        for (int tick = 0; tick < 100000 && ticker.scrollPeriod != 0; ++tick) {
            // True when the item's right edge has reached the strip's left edge; the next tick
            // then replaces the item or stops the ticker.
            const bool leaving = ticker.linkLeft + ticker.linkWidth == 0;
            // Taken before the tick, because scrollNews may already put the next item's width in
            // its place.
            const int width = ticker.linkWidth;
            scrollNews(ticker, context);
            // Counts the replacing tick too. An item 40 wide that starts at 100 needs 140 ticks to
            // reach -40 and one more to be replaced, 141 in all. A following item 24 wide starts
            // at 99, so 123 ticks and one more make 124.
            ++ticksOfItem;
            if (!leaving) continue;
            // The first item enters on the fetch, the others on the tick that moves them too.
            EXPECT_EQ(ticksOfItem, kStrip + width + (shown.size() == 1 ? 1 : 0))
                << "an item crosses the strip once";
            ticksOfItem = 0;
            if (ticker.scrollPeriod != 0) {
                // The tick that brings in the next item also moves it one step, from 100 to 99.
                EXPECT_EQ(ticker.linkLeft, kStrip - 1);
                shown.push_back(u(ticker.caption) + "|" + u(ticker.address));
            }
        }
        return shown;
    }

    NewsContext context;
    NewsTicker ticker;
};

const std::string kTwoLines = g("第一条新闻|>http://a.example/1\r\n第二条|>https://b.example/2");

TEST_F(NewsTickerTest, TwoLinesFromTheFirstShowBothAndLeaveThree) {
    setCounter(1);
    applyFetchedNews(ticker, readFetchedNews(kTwoLines, dir), context);
    // The first item waits just beyond the strip's right edge; the check stops while it scrolls.
    EXPECT_EQ(u(ticker.caption), "第一条新闻");
    EXPECT_EQ(ticker.address, "http://a.example/1");
    EXPECT_EQ(ticker.linkLeft, kStrip);
    EXPECT_EQ(ticker.linkWidth, 10 * kWidthOfA / 2);
    EXPECT_EQ(ticker.scrollPeriod, 17);
    EXPECT_EQ(ticker.checkPeriod, 0);
    EXPECT_EQ(counter(), 2) << "written back as soon as the line is taken";

    ticker = {};
    setCounter(1);
    EXPECT_EQ(play(kTwoLines), (std::vector<std::string>{"第一条新闻|http://a.example/1",
                                                         "第二条|https://b.example/2"}));
    // One past the last line shown: the counter names the next line to take, not the last one
    // taken.
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(ticker.scrollPeriod, 0);
    EXPECT_EQ(ticker.checkPeriod, 300) << "the feed is fetched again later";
    EXPECT_EQ(ticker.linkLeft, kStrip) << "parked just beyond the right edge";

    // The next fetch of the same feed has nothing new to show; an added line is shown alone.
    EXPECT_TRUE(play(kTwoLines).empty());
    EXPECT_EQ(ticker.checkPeriod, 300);
    // kTwoLines has no final line break, so the added text brings its own; without it the third
    // item would run into the second line.
    EXPECT_EQ(play(kTwoLines + g("\r\n第三条|>http://c.example/3")),
              (std::vector<std::string>{"第三条|http://c.example/3"}));
    EXPECT_EQ(counter(), 4);
}

TEST_F(NewsTickerTest, CounterPicksTheFirstLineToShow) {
    struct Case {
        int stored;
        std::vector<std::string> shown;
        int after;
    };
    const Case cases[] = {
        {2, {"第二条|https://b.example/2"}, 3},
        {3, {}, 3},
        {50, {}, 50},
        {0, {"第一条新闻|http://a.example/1", "第二条|https://b.example/2"}, 3},
        {-7, {"第一条新闻|http://a.example/1", "第二条|https://b.example/2"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh ticker carries no number over from the previous case, so the stored one decides.
        ticker = {};
        setCounter(c.stored);
        EXPECT_EQ(play(kTwoLines), c.shown);
        EXPECT_EQ(counter(), c.after);
        EXPECT_EQ(ticker.scrollPeriod, 0);
        EXPECT_EQ(ticker.checkPeriod, 300);
    }
}

TEST_F(NewsTickerTest, NoFeedRetriesLaterAndLeavesEverythingAlone) {
    setCounter(1);
    // A marker that must survive all three bodies: no body, an empty one, and one without the |>
    // separator.
    ticker.caption = "old";
    for (const std::optional<std::string>& body :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(g("今日无新闻 http://a.example\r\n"))}) {
        // Cleared on each pass, so the 300 checked below must have been set by this call and not
        // left by the one before.
        ticker.checkPeriod = 0;
        applyFetchedNews(ticker, readFetchedNews(body, dir), context);
        EXPECT_EQ(ticker.checkPeriod, 300);
        EXPECT_EQ(ticker.scrollPeriod, 0);
        EXPECT_EQ(ticker.caption, "old");
        EXPECT_FALSE(ticker.storeFailed);
    }
    EXPECT_EQ(counter(), 1);
}

TEST_F(NewsTickerTest, EmptyLinesAreSkippedAndLinesWithoutAnAddressScroll) {
    setCounter(1);
    const std::string body = g("甲|>http://a\r\n\r\n只有标题\r\n乙|>http://b\r\n");
    EXPECT_EQ(play(body), (std::vector<std::string>{"甲|http://a", "只有标题|", "乙|http://b"}));
    EXPECT_EQ(counter(), 5) << "line numbers are the file's, the final CR LF adds none";
}

TEST_F(NewsTickerTest, RunsOfEmptyLinesAndLongCaptions) {
    setCounter(1);
    std::string body;
    for (int i = 0; i < 1990; ++i) body += "\r\n";
    std::string longCaption;
    for (int i = 0; i < 500; ++i) longCaption += g("长");
    body += longCaption + "|>http://a\r\n\r\n\r\n";
    applyFetchedNews(ticker, readFetchedNews(body, dir), context);
    ASSERT_NE(ticker.scrollPeriod, 0);
    EXPECT_EQ(ticker.caption.size(), 400u) << "200 characters";
    EXPECT_EQ(ticker.caption, longCaption.substr(0, 400));
    // The width follows the shortened caption: 400 bytes times 8 / 2 is 1600, not the 4000 of the
    // full 1000 bytes.
    EXPECT_EQ(ticker.linkWidth, 400 * kWidthOfA / 2);
    EXPECT_EQ(counter(), 1992);
    // Jumps to the position where the next tick looks for another item, in place of the 1700 ticks
    // from 100 down to -1600.
    ticker.linkLeft = -ticker.linkWidth;
    scrollNews(ticker, context);
    EXPECT_EQ(ticker.scrollPeriod, 0) << "only empty lines follow";
    EXPECT_EQ(counter(), 1992) << "nothing shown, nothing written";
}

TEST_F(NewsTickerTest, StoreMissingAtTheReadEndsTheProgram) {
    std::filesystem::remove(utf8Path(path(kRecordStoreFileName)));
    applyFetchedNews(ticker, readFetchedNews(kTwoLines, dir), context);
    EXPECT_TRUE(ticker.storeFailed);
    // With both periods at 0 the ticker neither scrolls nor plans another fetch; a feed that is
    // merely unusable would leave checkPeriod at 300.
    EXPECT_EQ(ticker.scrollPeriod, 0);
    EXPECT_EQ(ticker.checkPeriod, 0);
    EXPECT_EQ(ticker.caption, "");
}

TEST_F(NewsTickerTest, StoreGoneBetweenTwoLinesEndsTheProgram) {
    setCounter(1);
    applyFetchedNews(ticker, readFetchedNews(kTwoLines, dir), context);
    ASSERT_EQ(ticker.scrollPeriod, 17);
    // Removed only after the first item was taken and its number written, so the failure has to
    // surface when the ticker moves on to the second line.
    std::filesystem::remove(utf8Path(path(kRecordStoreFileName)));
    while (!ticker.storeFailed && ticker.scrollPeriod != 0) scrollNews(ticker, context);
    EXPECT_TRUE(ticker.storeFailed);
    EXPECT_EQ(ticker.scrollPeriod, 0);
}

TEST_F(NewsTickerTest, CounterThatCannotBeWrittenLivesInMemory) {
    setCounter(1);
    // Must come after setCounter, which still has to write. Reading goes on working under the
    // protection, as counter() below relies on it.
    WriteProtection protect(path(kRecordStoreFileName));
    TOVI_SKIP_UNLESS_PROTECTED(protect);
    // Every line still comes once, in order; the store keeps its number.
    EXPECT_EQ(play(kTwoLines), (std::vector<std::string>{"第一条新闻|http://a.example/1",
                                                         "第二条|https://b.example/2"}));
    EXPECT_FALSE(ticker.storeFailed);
    // Memory has moved past both lines while the store stays at 1; counterUnsaved records that the
    // two differ.
    EXPECT_EQ(ticker.nextLine, 3);
    EXPECT_TRUE(ticker.counterUnsaved);
    EXPECT_EQ(counter(), 1);
    // The next fetch goes on from memory, not from the stale stored number.
    EXPECT_TRUE(play(kTwoLines).empty());
}

}  // namespace
}  // namespace tovi
