#include "services/news_ticker.h"

#include <algorithm>

#include "platform/http.h"
#include "platform/installation.h"
#include "services/news_feed.h"
#include "updater/version_store.h"

namespace tovi {

FetchedNews readFetchedNews(const std::optional<std::string>& body, const std::string& directory) {
    FetchedNews fetched;
    if (!body) return fetched;
    // A feed saved by an editor may start with a UTF-8 byte-order mark, which is no news.
    std::string_view text = *body;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!isUsableNewsFeed(text)) return fetched;
    fetched.usable = true;
    fetched.lines = splitNewsFeed(text);
    if (fetched.lines.size() > kMaxNewsLines) fetched.lines.resize(kMaxNewsLines);
    const NewsLine stored = readNewsLine(directory);
    fetched.storeOpened = stored.opened;
    fetched.storedLine = stored.line;
    return fetched;
}

std::string newsFeedUrl(const std::string& directory) {
    const std::string server = readInstallationSettings(directory).updateServer;
    return server.empty() ? std::string() : server + kNewsFeedPath;
}

FetchedNews fetchNews(const std::string& url, const std::string& directory) {
    if (url.empty()) return readFetchedNews(std::nullopt, directory);
    bool cutShort = false;
    std::optional<std::string> body = httpGetStart(url, kMaxNewsFeedBytes, &cutShort);
    // A feed beyond the limit shows its first lines: the line the limit cut through goes.
    if (body && cutShort) {
        const std::size_t lastBreak = body->rfind('\n');
        body->resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    return readFetchedNews(body, directory);
}

namespace {

// The counter to go on from: the stored one, unless the last write failed and memory is ahead.
int counterFrom(const NewsTicker& ticker, int stored) {
    const int line = std::max(1, stored);
    return ticker.counterUnsaved ? std::max(line, ticker.nextLine) : line;
}

}  // namespace

void applyFetchedNews(NewsTicker& ticker, FetchedNews fetched, const NewsContext& context) {
    if (!fetched.usable) {
        ticker.checkPeriod = context.periods.retry;
        return;
    }
    ticker.checkPeriod = 0;
    ticker.newsLines = std::move(fetched.lines);
    if (!fetched.storeOpened) {
        ticker.storeFailed = true;
        return;
    }
    ticker.nextLine = counterFrom(ticker, fetched.storedLine);
    showNextNewsLine(ticker, context);
}

void showNextNewsLine(NewsTicker& ticker, const NewsContext& context) {
    const int count = int(std::min<std::size_t>(ticker.newsLines.size(), 1 << 30));
    auto allShown = [&] {
        // Every line has been shown: 现行行号 keeps its value.
        ticker.scrollPeriod = 0;
        ticker.checkPeriod = context.periods.retry;
    };
    if (ticker.nextLine > count) return allShown();
    const NewsLine stored = readNewsLine(context.directory);
    if (!stored.opened) {
        ticker.scrollPeriod = 0;
        ticker.storeFailed = true;
        return;
    }
    // Empty lines are passed over in memory; the store is written once, for the line shown.
    int line = counterFrom(ticker, stored.line);
    while (line <= count && ticker.newsLines[std::size_t(line - 1)].empty()) ++line;
    if (line > count) {
        ticker.nextLine = std::max(ticker.nextLine, line);
        return allShown();
    }
    ticker.nextLine = line + 1;
    ticker.counterUnsaved = !writeNewsLine(context.directory, ticker.nextLine);

    NewsItem item = splitNewsLine(ticker.newsLines[std::size_t(line - 1)]);
    ticker.caption = clippedNewsCaption(item.caption);
    ticker.linkWidth = newsCaptionWidth(ticker.caption, context.widthOfA);
    ticker.address = std::move(item.address);
    ticker.linkLeft = context.stripWidth;
    ticker.scrollPeriod = context.periods.scroll;
}

void scrollNews(NewsTicker& ticker, const NewsContext& context) {
    if (ticker.linkLeft + ticker.linkWidth <= 0) {
        showNextNewsLine(ticker, context);
        ticker.linkLeft = context.stripWidth;
        if (ticker.scrollPeriod == 0) return;  // stopped: parked beyond the right edge
    }
    --ticker.linkLeft;
}

}  // namespace tovi
