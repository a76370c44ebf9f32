#include "services/news_ticker.h"

#include <algorithm>

#include "platform/http.h"
#include "platform/installation.h"
#include "services/news_feed.h"
#include "updater/version_store.h"

namespace tovi {

FetchedNews readFetchedNews(const std::optional<std::string>& body, const std::string& directory) {
    FetchedNews fetched;
    if (!body || !isUsableNewsFeed(*body)) return fetched;
    fetched.usable = true;
    fetched.lines = splitNewsFeed(*body);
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
    return readFetchedNews(httpGet(url), directory);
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
    for (;;) {
        const int count = int(std::min<std::size_t>(ticker.newsLines.size(), 1 << 30));
        if (ticker.nextLine > count) {
            // Every line has been shown: 现行行号 keeps its value.
            ticker.scrollPeriod = 0;
            ticker.checkPeriod = context.periods.retry;
            return;
        }
        const NewsLine stored = readNewsLine(context.directory);
        if (!stored.opened) {
            ticker.scrollPeriod = 0;
            ticker.storeFailed = true;
            return;
        }
        ticker.nextLine = counterFrom(ticker, stored.line);
        if (ticker.nextLine > count) continue;  // the store says every line has been shown

        const std::string& line = ticker.newsLines[std::size_t(ticker.nextLine - 1)];
        ++ticker.nextLine;
        ticker.counterUnsaved = !writeNewsLine(context.directory, ticker.nextLine);
        if (line.empty()) continue;

        NewsItem item = splitNewsLine(line);
        ticker.linkWidth = newsCaptionWidth(item.caption, context.widthOfA);
        ticker.caption = std::move(item.caption);
        ticker.address = std::move(item.address);
        ticker.linkLeft = context.stripWidth;
        ticker.scrollPeriod = context.periods.scroll;
        return;
    }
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
