#pragma once
// The argument rules every tovi-cli command shares.
//
// Arguments are read strictly: a whole number is an optional sign and decimal digits, nothing
// else, within the range of int; an hour is a whole number from 0 to 23; a date is YYYY-MM-DD
// (digits only) naming a real day, or with --lunar a lunar date that exists; a name is one or
// more Chinese characters; an option that the command does not use is an error. A usage error
// prints one line on stderr, nothing on stdout, and gives exit code 2.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/name_input.h"
#include "platform/dates.h"

namespace tovi::cli {

using Args = std::vector<std::string>;  // the arguments after the command name, UTF-8

// `text` in single quotes for a message. Control characters (C0, DEL, C1), format and line
// separator characters (such as U+200B or U+202E) and bytes that are not UTF-8 are written as
// escapes (\n, \t, \e, \xFF, \u{200B}), as are the quote and the backslash, so that an argument
// can neither break the one-line message nor send codes to the terminal.
std::string quoteArg(std::string_view text);

// A UTF-8 argument as GBK; false (after a usage error message) when GBK cannot hold it.
bool argToGbk(std::string_view utf8, std::string& gbk);

// A whole decimal number: an optional '+' or '-', then one or more digits, nothing else, within
// the range of int. False on anything else.
bool parseInt(std::string_view text, int& value);

// Value of an option such as "--dir DIR": removes both from args. Returns false if absent.
bool takeOption(Args& args, std::string_view name, std::string& value);
// A flag such as "--lunar": removes it from args. Returns whether it was present.
bool takeFlag(Args& args, std::string_view name);

// After the command has taken its options: false (after a usage error message) when an argument
// that looks like an option ("--...") is left, so that a misspelt or unused option is never
// silently ignored.
bool noOptionsLeft(const Args& args);

// "YYYY-MM-DD" split into its three numbers (one or more digits per item, no sign); false when
// malformed.
bool splitDateNumbers(std::string_view text, int& year, int& month, int& day);

// DATE as YYYY-MM-DD: a solar date, or with `lunar` a lunar date converted to the solar one (in
// the leap month of that number with `leap`). On failure `error` says why.
std::optional<Date> parseCliDate(std::string_view text, bool lunar, std::string& error,
                                 bool leap = false);

// parseCliDate for a command's arguments: false after a usage error message.
bool readCliDate(std::string_view text, bool lunar, Date& date, bool leap = false);

// An hour from 0 to 23. On failure `error` says why.
bool parseHour(std::string_view text, int& hour, std::string& error);
// parseHour for a command's arguments: false after a usage error message.
bool readHour(std::string_view text, int& hour);

// A surname or given name (`role` says which, for the message): one or more Chinese characters,
// as GBK. On failure `error` says why.
bool parseName(std::string_view role, std::string_view utf8, std::string& gbk, std::string& error);
// parseName for a command's arguments: false after a usage error message.
bool readName(std::string_view role, std::string_view utf8, std::string& gbk);

// A surname or given name read as the windows read it (readTypedName): false after a usage error
// with the window's message ("姓氏只能填写汉字", "姓氏最多两个字" and the like).
bool readWindowName(NamePart part, std::string_view utf8, std::string& gbk);

}  // namespace tovi::cli
