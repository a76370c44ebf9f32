#pragma once
// tovi-cli names ... --source: names taken from the built-in verses.
#include <string>

#include "naming/generate_names.h"

namespace tovi::cli {

// Prints one line per name: NAME, SCORE ("-" without --min), LINE, TITLE, POET and COLLECTION,
// tab-separated; "没有找到合适的名字" when there is none. `source` is 诗经, 楚辞, 唐诗, 宋词 or
// all (UTF-8). With `meaning` (UTF-8 words separated by spaces), only the names whose line or
// characters' meanings hold every word: "没有找到含有这些字义的名字" when none does, and a word
// that is not Chinese text gets the character query's not-found notice on stderr with exit code 1.
// Returns the exit code.
int printVerseNames(const NamingRequest& request, const std::string& source,
                    const std::string* meaning = nullptr);

}  // namespace tovi::cli
