#pragma once
// tovi-cli names ... --source: names taken from the built-in verses.
#include <string>

#include "naming/generate_names.h"

namespace tovi::cli {

// Prints one line per name: NAME, SCORE ("-" without --min), LINE, TITLE, POET and COLLECTION,
// tab-separated; "没有找到合适的名字" when there is none. `source` is 诗经, 楚辞, 唐诗, 宋词 or
// all (UTF-8). Returns the exit code.
int printVerseNames(const NamingRequest& request, const std::string& source);

}  // namespace tovi::cli
