#pragma once
// The program's command-line arguments as UTF-8, whatever the system's code page.
#include <string>
#include <vector>

namespace tovi {

// All arguments, the program's name first: argv as it is on Linux; on Windows read again from
// the UTF-16 command line, since the narrow one loses every character of other code pages.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// Makes standard input, output and error carry bytes as they are: on Windows they start in
// text mode, which turns every line feed into CR LF. Nothing to do on Linux.
void useBinaryStandardStreams();

}  // namespace tovi
