#include "services/news_feed.h"

#include <climits>

#include "platform/gbk.h"

namespace tovi {

bool isUsableNewsFeed(std::string_view body) {
    return containsGbk(body, kNewsSeparator);
}

std::vector<std::string> splitNewsFeed(std::string_view body) {
    // CR and LF are never the trail byte of a GBK character, so a plain search is exact here.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = body.find('\n', start);
        if (lf == std::string_view::npos) break;
        const std::size_t end = lf > start && body[lf - 1] == '\r' ? lf - 1 : lf;
        lines.emplace_back(body.substr(start, end - start));
        start = lf + 1;
    }
    if (start < body.size() || lines.empty()) lines.emplace_back(body.substr(start));
    return lines;
}

namespace {

// A caption without control characters (C0 and DEL), which would otherwise reach the label as
// they are. No byte of a GBK character is one of them, so the bytes can be dropped one by one.
std::string withoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) out += c;
    }
    return out;
}

}  // namespace

NewsItem splitNewsLine(std::string_view line) {
    const std::size_t first = findGbk(line, kNewsSeparator);
    if (first == std::string_view::npos) return {withoutControls(line), {}};
    const std::size_t from = first + kNewsSeparator.size();
    const std::size_t second = findGbk(line, kNewsSeparator, from);
    const std::size_t length =
        second == std::string_view::npos ? line.size() - from : second - from;
    return {withoutControls(line.substr(0, first)), std::string(line.substr(from, length))};
}

std::string clippedNewsCaption(std::string_view caption) {
    std::size_t end = 0;
    for (std::size_t chars = 0; end < caption.size() && chars < kMaxNewsCaptionChars; ++chars) {
        end += charLengthAt(caption, end);
    }
    return std::string(caption.substr(0, end));
}

int newsCaptionWidth(std::string_view caption, int widthOfA) {
    if (widthOfA <= 0) return 0;
    const long long width = (long long)caption.size() * widthOfA / 2;
    return width > INT_MAX ? INT_MAX : int(width);
}

std::string_view trimmedAddress(std::string_view address) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = address.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = address.find_last_not_of(kBlanks);
    return address.substr(first, last - first + 1);
}

bool isWebAddress(std::string_view address) {
    address = trimmedAddress(address);
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow: something before the first '/', '?' or '#'.
    const std::string_view rest = address.substr(colon + 3);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
}

}  // namespace tovi
