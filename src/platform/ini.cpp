#include "platform/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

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

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
    std::string_view value = trimBlanks(content.substr(line.valueAt, line.end - line.valueAt));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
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

std::optional<std::string> readWholeFile(const std::string& path) {
    // Only a regular file is read. O_NONBLOCK makes opening a FIFO return at once instead of
    // waiting for a writer; the check after opening then refuses it (for a regular file the
    // flag changes nothing).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return data;
}

std::string readIniValue(const std::string& path, std::string_view section, std::string_view key) {
    const auto content = readWholeFile(path);
    if (!content) return {};
    return iniFind(*content, section, key).value_or(std::string());
}

bool writeIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    std::string content;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // An existing file that cannot be read must not be replaced by one holding a single key.
        auto existing = readWholeFile(path);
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

bool replaceFileAtomically(const std::string& path, std::string_view content,
                           std::optional<mode_t> newFileMode) {
    if (path.empty()) return false;
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) return false;
        target = resolved;
    }
    std::optional<struct stat> existing;
    if (::stat(target.c_str(), &st) == 0) {
        // A read-only file stays as it is, as with the profile functions; rename alone would
        // not stop at its permission bits.
        if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return false;
        existing = st;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string temp;
    const int fd = createTemporaryBeside(target, 0666, temp);
    if (fd < 0) return false;

    bool ok = true;
    if (existing) {
        // Keep owner and permissions of the file being replaced; an ordinary user cannot give a
        // file away, and then the new file simply stays theirs.
        [[maybe_unused]] const int ownerKept = ::fchown(fd, existing->st_uid, existing->st_gid);
        ok = ::fchmod(fd, existing->st_mode & 07777) == 0;
    } else if (newFileMode) {
        ok = ::fchmod(fd, *newFileMode) == 0;
    }
    ok = ok && writeAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(parentFolder(target));
    return true;
}

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int createTemporaryBeside(const std::string& target, mode_t mode, std::string& tempPath) {
    const std::string stem = parentFolder(target) + "/." + baseName(target) + ".tmp";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(random() % 1000000000u);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return -1;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] const int synced = ::fsync(fd);
    ::close(fd);
}

}  // namespace tovi
