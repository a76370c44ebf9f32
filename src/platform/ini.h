#pragma once
// INI ("profile") files over raw bytes, with the behaviour of the Windows profile functions:
//
// - A missing file, section or key reads as the empty text; so does a file that cannot be read.
// - Section and key names match without regard to the case of ASCII letters; the bytes of a
//   two-byte GBK character are compared exactly, so a trail byte that looks like a letter is
//   never folded. The first matching section and the first matching key in it win.
// - Blanks (space, tab) around section names, key names and values are ignored; a value enclosed
//   in a pair of double or single quotes is read without them. A value that reading would
//   change (blanks around it, or a matching pair of quotes around it) is written in double
//   quotes, so every value reads back exactly as it was written. Lines starting with ';' are
//   comments; a line without '=' is not a key. A UTF-8 byte order mark at the start is skipped.
// - A write creates the file, the section or the key when missing and otherwise changes only the
//   value on that key's line; every other byte of the file stays as it was. Lines end at CR LF,
//   LF or a lone CR; new lines use the line ending the file already uses (CR LF for a new file).
// - A write never changes the file in place: the new content goes to a temporary file in the
//   same folder, which then replaces the file by rename (replaceFileAtomically, files.h). A
//   crash leaves the old or the new file, never a mixture.
//
// - A file above kMaxIniFileBytes reads as missing and is never rewritten: a settings file is a
//   few hundred bytes, and one of hundreds of megabytes is nothing to load or copy at a start.
// - A file reached through a symbolic link is written in place of the link's target only when
//   the link is the user's own; a link someone else made is refused (the write fails).
//
// Names and values are byte strings; the caller decides the encoding (config.ini is GBK,
// installation.ini UTF-8).
#include <optional>
#include <string>
#include <string_view>

namespace tovi {

inline constexpr std::size_t kMaxIniFileBytes = 1024 * 1024;

// The value of `key` in `section` of INI text `content`; nullopt when the section or key is
// absent.
std::optional<std::string> iniFind(std::string_view content, std::string_view section,
                                   std::string_view key);

// `content` with `key` in `section` set to `value`, created when missing. nullopt when the
// names or the value cannot be written as one INI line: an empty name, a CR or LF anywhere, ']'
// in the section name, '=' in the key name, a key name starting with '[' or ';'.
std::optional<std::string> iniUpdate(std::string_view content, std::string_view section,
                                     std::string_view key, std::string_view value);

// Reads one value from the file at `path`; the empty text when the file, section or key is
// missing or the file cannot be read.
std::string readIniValue(const std::string& path, std::string_view section, std::string_view key);

// Writes one value to the file at `path` (see iniUpdate for what cannot be written). Returns
// false when the file could not be replaced, for example in a read-only folder; the file is
// then unchanged. Writing the value a key already holds leaves the file untouched.
bool writeIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace tovi
