#include "platform/ini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Equal without regard to the case of ASCII letters; both bytes of a two-byte GBK character
// are compared exactly.
bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t pos = 0;
    while (pos < a.size()) {
        const std::size_t len = charLengthAt(a, pos);
        if (len == 2) {
            if (a.compare(pos, 2, b.substr(pos, 2)) != 0) return false;
        } else if (foldAscii(a[pos]) != foldAscii(b[pos])) {
            return false;
        }
        pos += len;
    }
    return true;
}

enum class LineKind { Blank, Comment, Section, Key, Other };

struct Line {
    std::size_t begin = 0;  // first byte of the line
    std::size_t end = 0;    // end of the line's text (before CR LF / LF)
    std::size_t next = 0;   // first byte of the following line
    LineKind kind = LineKind::Other;
    std::string_view name;    // section or key name, trimmed
    std::size_t valueAt = 0;  // key lines: first byte after '=' and the blanks that follow it
};

std::vector<Line> splitLines(std::string_view content) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    if (content.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // UTF-8 byte order mark
    while (pos < content.size()) {
        Line line;
        line.begin = pos;
        // A line ends at CR LF, LF or a lone CR (GBK trail bytes are never CR or LF).
        const std::size_t lineBreak = content.find_first_of("\r\n", pos);
        line.end = lineBreak == std::string_view::npos ? content.size() : lineBreak;
        line.next = line.end;
        if (line.next < content.size()) {
            line.next += content.substr(line.next, 2) == "\r\n" ? 2 : 1;
        }

        const std::string_view raw = content.substr(line.begin, line.end - line.begin);
        const std::string_view text = trimBlanks(raw);
        if (text.empty()) {
            line.kind = LineKind::Blank;
        } else if (text.front() == ';') {
            line.kind = LineKind::Comment;
        } else if (text.front() == '[') {
            // The last ']' closes the name: a GBK trail byte may also read as ']'.
            const std::size_t close = text.rfind(']');
            if (close != std::string_view::npos && close > 0) {
                line.kind = LineKind::Section;
                line.name = trimBlanks(text.substr(1, close - 1));
            }
        } else if (const std::size_t eq = raw.find('='); eq != std::string_view::npos) {
            // '=' is never a GBK trail byte or part of a UTF-8 sequence.
            line.name = trimBlanks(raw.substr(0, eq));
            if (!line.name.empty()) {
                line.kind = LineKind::Key;
                line.valueAt = line.begin + eq + 1;
                while (line.valueAt < line.end && isBlank(content[line.valueAt])) ++line.valueAt;
            }
        }
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

// Index of the first section line named `section`, or -1.
long findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Section && namesEqual(lines[i].name, section))
            return long(i);
    }
    return -1;
}

// Index one past the last line of the section whose header is at `header`.
std::size_t sectionEnd(const std::vector<Line>& lines, std::size_t header) {
    std::size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section) ++i;
    return i;
}

long findKey(const std::vector<Line>& lines, std::size_t header, std::string_view key) {
    const std::size_t end = sectionEnd(lines, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key && namesEqual(lines[i].name, key)) return long(i);
    }
    return -1;
}

// The line ending the file already uses (its first one), CR LF for a file without any.
std::string_view lineEndingOf(std::string_view content) {
    const std::size_t lineBreak = content.find_first_of("\r\n");
    if (lineBreak == std::string_view::npos) return "\r\n";
    if (content[lineBreak] == '\n') return "\n";
    return content.substr(lineBreak, 2) == "\r\n" ? "\r\n" : "\r";
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The value as it is read from a key line: blanks around it dropped, then one pair of matching
// quotes.
std::string_view readValue(std::string_view text) {
    std::string_view value = trimBlanks(text);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// The text to write for `value` so that it reads back unchanged: as it is, or in double quotes
// when reading would drop its blanks or quotes.
std::string encodeValue(std::string_view value) {
    if (readValue(value) == value && (value.empty() || value.back() != '\r')) {
        return std::string(value);
    }
    return "\"" + std::string(value) + "\"";
}

}  // namespace

std::optional<std::string> iniFind(std::string_view content, std::string_view section,
                                   std::string_view key) {
    const std::vector<Line> lines = splitLines(content);
    const long header = findSection(lines, trimBlanks(section));
    if (header < 0) return std::nullopt;
    const long at = findKey(lines, std::size_t(header), trimBlanks(key));
    if (at < 0) return std::nullopt;
    const Line& line = lines[std::size_t(at)];
    return std::string(readValue(content.substr(line.valueAt, line.end - line.valueAt)));
}

std::optional<std::string> iniUpdate(std::string_view content, std::string_view section,
                                     std::string_view key, std::string_view value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return std::nullopt;
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (section.empty() || key.empty() || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') {
        return std::nullopt;
    }
    const std::vector<Line> lines = splitLines(content);
    const std::string_view eol = lineEndingOf(content);
    const std::string written = encodeValue(value);
    value = written;
    std::string out;
    out.reserve(content.size() + section.size() + key.size() + value.size() + 8);

    const long header = findSection(lines, section);
    if (header < 0) {
        out.append(content);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
        return out;
    }

    const long at = findKey(lines, std::size_t(header), key);
    if (at >= 0) {
        const Line& line = lines[std::size_t(at)];
        // The value the key already holds: the file stays byte for byte as it is.
        if (readValue(content.substr(line.valueAt, line.end - line.valueAt)) == readValue(value)) {
            return std::string(content);
        }
        out.append(content.substr(0, line.valueAt));
        out.append(value);
        out.append(content.substr(line.end));
        return out;
    }

    // New key: after the section's last non-blank line, before any blank lines that separate
    // it from the next section.
    std::size_t last = std::size_t(header);
    const std::size_t end = sectionEnd(lines, std::size_t(header));
    for (std::size_t i = std::size_t(header) + 1; i < end; ++i) {
        if (lines[i].kind != LineKind::Blank) last = i;
    }
    const Line& after = lines[last];
    out.append(content.substr(0, after.next));
    if (after.next == after.end) out.append(eol);  // the line had no line ending (end of file)
    out.append(key).append("=").append(value).append(eol);
    out.append(content.substr(after.next));
    return out;
}

std::string readIniValue(const std::string& path, std::string_view section, std::string_view key) {
    const auto content = readWholeFile(path, kMaxIniFileBytes);
    if (!content) return {};
    return iniFind(*content, section, key).value_or(std::string());
}

bool writeIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    std::string content;
    struct stat st {};
    // A link another user made could point the write at a file of the user's own.
#ifndef _WIN32
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != ::geteuid())
        return false;
#endif
    if (::stat(path.c_str(), &st) == 0) {
        // An existing file that cannot be read (or is far too large to be one) must not be
        // replaced by one holding a single key.
        auto existing = readWholeFile(path, kMaxIniFileBytes);
        if (!existing) return false;
        content = std::move(*existing);
    } else if (errno != ENOENT) {
        return false;
    }
    const auto updated = iniUpdate(content, section, key, value);
    if (!updated) return false;
    if (*updated == content) return true;
    return replaceFileAtomically(path, *updated);
}

}  // namespace tovi
