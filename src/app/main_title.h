#pragma once
// The main window's caption: the program's name followed by the installed version.
#include <string>

namespace tovi {

// "Tovi宝宝取名系统-电脑取名软件 " followed directly by the installed version read from the
// record store in `directory` (GBK); the bare stem when the store cannot be read.
std::string mainTitle(const std::string& directory);

// The caption without a version: "Tovi宝宝取名系统-电脑取名软件 " (GBK).
const std::string& mainTitleStem();

}  // namespace tovi
