#pragma once
// Command registry of tovi-cli. Each command lives in its own file and registers itself with
// a static CommandRegistration; main() dispatches on the first argument.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates.h"

namespace tovi::cli {

using Args = std::vector<std::string>;  // the arguments after the command name, UTF-8

struct Command {
    std::string name;   // "chart", "store", ...
    std::string usage;  // one line, shown by `tovi-cli help`
    int (*run)(const Args& args);
};

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

const std::vector<Command>& commands();

// Bad arguments: prints "tovi-cli: MESSAGE" on stderr and returns exit code 2.
int usageError(std::string_view message);

// A UTF-8 argument as GBK; false (after a usage error message) when GBK cannot hold it.
bool argToGbk(std::string_view utf8, std::string& gbk);

// Parses a whole decimal number; false on anything else.
bool parseInt(std::string_view text, int& value);

// Value of an option such as "--dir DIR": removes both from args. Returns false if absent.
bool takeOption(Args& args, std::string_view name, std::string& value);
// A flag such as "--lunar": removes it from args. Returns whether it was present.
bool takeFlag(Args& args, std::string_view name);

// "YYYY-MM-DD" split into its three numbers (any digits per item); false when malformed.
bool splitDateNumbers(std::string_view text, int& year, int& month, int& day);

// DATE as YYYY-MM-DD: a solar date, or with `lunar` a lunar date (non-leap month) converted to
// the solar one. On failure `error` says why.
std::optional<Date> parseCliDate(std::string_view text, bool lunar, std::string& error);

// parseCliDate for a command's arguments: false after a usage error message.
bool readCliDate(std::string_view text, bool lunar, Date& date);

// JSON writing helpers.
std::string jsonString(std::string_view utf8);
std::string jsonStringFromGbk(std::string_view gbk);

}  // namespace tovi::cli
