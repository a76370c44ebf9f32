#pragma once
// tovi-cli's batch input: one JSON answer per line of standard input.
#include <functional>
#include <string>

namespace tovi::cli {

// Batch input: answers standard input line by line, one output line per input line in order.
// `answer` gives a line's JSON and sets `bad` for an error object. The exit code is 1 when the
// input could not be read, 2 when a line was bad (a blank one included), otherwise 0.
int answerEachLine(const std::function<std::string(const std::string& line, bool& bad)>& answer);
// A batch line's two blank-separated fields; false when it has fewer or more.
bool splitTwoFields(const std::string& line, std::string& first, std::string& second);
// The error object of a batch line: {"input":LINE,"error":ERROR}.
std::string lineError(const std::string& line, const std::string& error);

}  // namespace tovi::cli
