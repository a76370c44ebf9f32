#include "cli/batch_lines.h"

#include <iostream>

#include "cli/json_text.h"
#include "cli/streams.h"

namespace tovi::cli {

int answerEachLine(const std::function<std::string(const std::string& line, bool& bad)>& answer) {
    InputLines input(0);
    std::string line;
    bool bad = false;
    while (std::cout && input.next(line)) {
        if (input.tooLong()) {
            bad = true;
            std::cout << lineError(line, "line " + std::to_string(input.lineNumber()) +
                                             " is longer than " +
                                             std::to_string(kMaxInputLineBytes) + " bytes")
                      << '\n';
            continue;
        }
        std::cout << answer(line, bad) << '\n';
    }
    if (const int failed = inputFailure(input)) return failed;
    return bad ? 2 : 0;
}

bool splitTwoFields(const std::string& line, std::string& first, std::string& second) {
    // Words as a stream reads them in the "C" locale: separated by spaces, tabs and the line and
    // page breaks. Read here without a stream, which would cost more than the chart itself.
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t pos = 0;
    const auto nextWord = [&](std::string& word) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !isBlank(line[pos])) ++pos;
        word.assign(line, start, pos - start);
        return pos > start;
    };
    std::string extra;
    return nextWord(first) && nextWord(second) && !nextWord(extra);
}

std::string lineError(const std::string& line, const std::string& error) {
    return "{\"input\":" + jsonString(line) + ",\"error\":" + jsonString(error) + "}";
}

}  // namespace tovi::cli
