#pragma once
// The built-in texts compiled into the program, as GBK bytes.
#include <string_view>
#include <vector>

namespace tovi::embedded {

struct File {
    std::string_view name;  // path below data/, e.g. "texts/articles/09.txt"
    std::string_view gbk;
};

// Every embedded file, sorted by name.
const std::vector<File>& files();

// The GBK bytes of one file, or the empty view when no such file is built in.
std::string_view find(std::string_view name);

}  // namespace tovi::embedded
