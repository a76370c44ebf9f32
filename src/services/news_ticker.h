#pragma once
// The news ticker's logic over a small state record: what the two timers and the link box of the
// status bar's strip should be after a fetch, after each news line and after each scroll tick.
// The window applies the record to its controls after every call; the record store is used
// through the installation folder (现行行号), opened and closed for each single read or write.
//
// Choices where the news counter leaves room:
// - after the last line 现行行号 is left as it is (one past the last line), so the next fetch
//   shows only lines added to the feed since;
// - an empty line is skipped (its number is passed over like a shown line); a non-empty line
//   without "|>" scrolls as a caption without an address;
// - a stored counter below 1 starts at the first line;
// - when the counter could not be written, the number in memory stays ahead of the store's until
//   a write succeeds, so the same line is never shown twice in a row.
#include <optional>
#include <string>
#include <vector>

namespace tovi {

// Timer periods in milliseconds; tests shorten them.
struct NewsPeriods {
    int firstCheck = 5000;  // the check timer's period when the window starts
    int retry = 300000;     // the check timer's period while there is nothing to show
    int scroll = 17;        // one pixel per scroll tick
};

// What the controls and the timers should show, and the news state behind it.
struct NewsTicker {
    std::vector<std::string> newsLines;  // GBK lines of the last usable feed
    int nextLine = 1;                    // 1-based number of the next line to show
    bool counterUnsaved = false;         // the last write of 现行行号 failed

    std::string caption;  // 新闻显示链接框: caption and address (GBK)
    std::string address;
    int linkLeft = 0;  // its left edge and width in the strip
    int linkWidth = 0;
    int checkPeriod = 0;   // 时钟_定时检查新闻文件; 0 = stopped
    int scrollPeriod = 0;  // 时钟_新闻滚动时钟; 0 = stopped

    // The record store did not open where a line was to be read: the program tells the user
    // "数据库打开失败，请重新运行软件！" and ends.
    bool storeFailed = false;
};

// What the window passes with every call.
struct NewsContext {
    std::string directory;  // the installation folder holding DllLogin.edb
    NewsPeriods periods;
    int stripWidth = 0;  // width of 新闻背景画板
    int widthOfA = 0;    // width in pixels of "A" in the strip's font
};

// The worker's part of a fetch: the feed and the stored counter.
struct FetchedNews {
    bool usable = false;             // the body held "|>"
    std::vector<std::string> lines;  // the body split at CR LF
    bool storeOpened = false;        // 现行行号 could be read
    int storedLine = 0;
};

// Reads a fetched body (nullopt when the request failed) and, for a usable feed, the stored
// counter. Touches no control; runs in the worker thread.
FetchedNews readFetchedNews(const std::optional<std::string>& body, const std::string& directory);

// The feed's address on the update server of the installation in `directory`; empty when no
// server is configured.
std::string newsFeedUrl(const std::string& directory);

// The whole worker pass: GET `url` and readFetchedNews. An empty `url` gives no feed.
FetchedNews fetchNews(const std::string& url, const std::string& directory);

// The window's part of a fetch: no usable feed retries later; otherwise the check stops, the
// lines are replaced and the first line is shown.
void applyFetchedNews(NewsTicker& ticker, FetchedNews fetched, const NewsContext& context);

// Loads the next line into the link box and starts the scroll, or stops the ticker and arms the
// check timer again when every line has been shown.
void showNextNewsLine(NewsTicker& ticker, const NewsContext& context);

// One scroll tick: when the item has left the strip, the next one enters at the right edge;
// the box moves one pixel left. When the last item has left, the box stays parked just beyond
// the right edge.
void scrollNews(NewsTicker& ticker, const NewsContext& context);

}  // namespace tovi
