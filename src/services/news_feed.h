#pragma once
// The news feed New.txt on the update server: GBK lines separated by CR LF, each a caption, the
// two characters "|>" and the web address that the caption links to.
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

// Path of the feed on the update server.
inline constexpr const char* kNewsFeedPath = "/Tovisoft/Kelvo/New.txt";

// Limits on a feed: a longer body is no feed, lines past the limit are not shown, and a caption
// scrolls with at most kMaxNewsCaptionChars characters.
inline constexpr std::size_t kMaxNewsFeedBytes = 1024 * 1024;
inline constexpr std::size_t kMaxNewsLines = 2000;
inline constexpr std::size_t kMaxNewsCaptionChars = 200;

// The separator of caption and address.
inline constexpr std::string_view kNewsSeparator = "|>";

// Whether a fetched body is a feed at all: it holds "|>" somewhere (at a character boundary).
bool isUsableNewsFeed(std::string_view body);

// The body split at every line break, CR LF or a bare LF (a feed saved on another system). A
// body that ends in a line break has no empty line after it, so a line appended to the file
// later gets the number that follows the last one shown.
std::vector<std::string> splitNewsFeed(std::string_view body);

struct NewsItem {
    std::string caption;  // GBK
    std::string address;  // GBK; empty for a line without "|>"
};

// A line split at every "|>": the first piece is the caption, the second the address; further
// pieces are ignored. A line without "|>" is all caption.
NewsItem splitNewsLine(std::string_view line);

// The caption cut after kMaxNewsCaptionChars characters (never inside a character).
std::string clippedNewsCaption(std::string_view caption);

// Width in pixels of the link box for `caption`: its length in bytes times half the width of
// "A" in the strip's font, truncated toward zero (a Chinese character, two bytes, is one "A").
int newsCaptionWidth(std::string_view caption, int widthOfA);

// Whether clicking a link with `address` opens it: only http and https addresses with a host
// part do (scheme case-insensitive; blanks around the address are ignored).
bool isWebAddress(std::string_view address);

// The address without the ASCII blanks around it.
std::string_view trimmedAddress(std::string_view address);

}  // namespace tovi
