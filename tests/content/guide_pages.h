#pragma once
// The user guide's source files, for the checks of the guide.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tovi::guide {

inline std::filesystem::path guideDir() {
    return std::filesystem::path(TOVI_SOURCE_DIR) / "docs" / "guide";
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The guide's pages (file names), sorted.
inline std::vector<std::string> pageNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(guideDir())) {
        if (entry.path().extension() == ".html") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tovi::guide
