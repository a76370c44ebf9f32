// News lines: splitting a feed and its lines, clipping captions, judging link addresses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/gbk.h"
#include "services/news_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (!tovi::isUsableNewsFeed(body)) return 0;
    for (const std::string& line : tovi::splitNewsFeed(body)) {
        const tovi::NewsItem item = tovi::splitNewsLine(line);
        if (item.caption.size() > line.size()) std::abort();
        const std::string caption = tovi::clippedNewsCaption(item.caption);
        if (tovi::charCount(caption) > tovi::kMaxNewsCaptionChars) std::abort();
        if (!item.caption.starts_with(caption)) std::abort();
        (void)tovi::newsCaptionWidth(caption, 8);
        (void)tovi::isWebAddress(item.address);
    }
    return 0;
}
