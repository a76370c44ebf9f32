/*
 * Builds complete HTML pages as strings, with the style sheet embedded, so a page needs no other
 * file. The GBK texts go through the same two steps, conversion to UTF-8 and then escaping, before
 * they are put between tags. Both public page builders prepare a body first and hand it to one
 * common frame, which adds the title.
 */
#include "scoring/printable.h"

#include "platform/gbk.h"

namespace tovi {
namespace {

// Sizes in points: the title at 17 pt and the text at 11 pt on A4. The title is a paragraph of
// its own size (a heading's size would be taken relative to the document's font).
constexpr const char* kStyle =
    "<style>body { font-family: 'Noto Serif CJK SC', 'Noto Sans CJK SC', serif; font-size: 11pt; }"
    " p.title { font-size: 17pt; font-weight: bold; margin-bottom: 8pt; }"
    " pre { white-space: pre-wrap; font-family: 'Noto Serif CJK SC', 'Noto Sans CJK SC', serif;"
    " font-size: 11pt; }"
    " table { border-collapse: collapse; } th, td { border: 1px solid #999; padding: 3px 6px;"
    " vertical-align: top; font-size: 11pt; } th { background: #f3ead2; text-align: left; }"
    "</style>";

// Escapes the title but inserts the body as it is, so callers must escape the text inside the body
// themselves.
std::string page(std::string_view title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
           "</title>" + kStyle + "</head><body><p class=\"title\">" + htmlEscape(title) + "</p>" +
           body + "</body></html>";
}

// A GBK text with CR LF breaks as preformatted HTML.
std::string preformatted(std::string_view gbkText) {
    std::string text = utf8FromGbkLenient(gbkText);
    // Drops the CR of each CR LF pair. The search restarts at the front, so CR CR LF also shrinks
    // to a single LF; a CR with no LF after it stays.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return "<pre>" + htmlEscape(text) + "</pre>";
}

}  // namespace

std::string htmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // One pass over the input, so the "&" of an entity just written is not escaped again. Going
    // byte by byte is enough because the bytes of a multi-byte UTF-8 character are all above the
    // ASCII range.
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string reportHtml(std::string_view title, std::string_view summaryGbk,
                       std::string_view reportGbk) {
    return page(title, preformatted(summaryGbk) + preformatted(reportGbk));
}

std::string comparisonHtml(std::string_view title, const std::vector<ComparisonRow>& rows) {
    std::string body = "<table>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Row 0 holds the column headings, so its values are header cells too; in later rows only
        // the label is.
        const char* cell = r == 0 ? "th" : "td";
        body += "<tr><th>" + htmlEscape(utf8FromGbkLenient(rows[r].label)) + "</th>";
        for (const auto& value : rows[r].values) {
            body += std::string("<") + cell + ">" + htmlEscape(utf8FromGbkLenient(value)) + "</" +
                    cell + ">";
        }
        body += "</tr>";
    }
    return page(title, body + "</table>");
}

}  // namespace tovi
