#include "cli/batch_lines.h"

#include <iostream>
#include <sstream>

#include "cli/json_text.h"
#include "cli/streams.h"

namespace tovi::cli {

int answerEachLine(const std::function<std::string(const std::string& line, bool& bad)>& answer) {
    InputLines input(0);
    std::string line;
    bool bad = false;
    while (std::cout && input.next(line)) std::cout << answer(line, bad) << '\n';
    if (const int failed = inputFailure(input)) return failed;
    return bad ? 2 : 0;
}

bool splitTwoFields(const std::string& line, std::string& first, std::string& second) {
    std::istringstream fields(line);
    std::string extra;
    return (fields >> first) && (fields >> second) && !(fields >> extra);
}

std::string lineError(const std::string& line, const std::string& error) {
    return "{\"input\":" + jsonString(line) + ",\"error\":" + jsonString(error) + "}";
}

}  // namespace tovi::cli
