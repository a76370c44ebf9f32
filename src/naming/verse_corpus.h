#pragma once
// The built-in verses: 诗经, 楚辞, 唐诗 and 宋词, one record per poem (data/poetry/verses.txt,
// written by tools/poetry/extract.js). Every text is GBK and views the built-in bytes.
#include <string_view>
#include <vector>

namespace tovi {

struct Poem {
    std::string_view id;          // "sj00001"
    std::string_view collection;  // 诗经, 楚辞, 唐诗 or 宋词
    std::string_view title;
    std::string_view author;
    std::string_view dynasty;
    std::vector<std::string_view> lines;  // one sentence each, with its closing punctuation
    bool known = false;  // one readers know: 诗经, 楚辞, or in 唐诗三百首 or 宋词三百首
};

struct VerseCorpus {
    std::vector<Poem> poems;  // in the file's order: 诗经, 楚辞, 唐诗, 宋词
};

// The collections, in the corpus order (GBK).
const std::vector<std::string>& verseCollections();

// Reads the table: '#' lines and blank lines are skipped, a record is six or seven tab-separated
// fields (ID, COLLECTION, TITLE, AUTHOR, DYNASTY, LINES, KNOWN) with the lines separated by '/'
// and KNOWN "1" for a poem readers know. A record with fewer fields or without a line is
// skipped. The result views `gbk`.
VerseCorpus parseVerseCorpus(std::string_view gbk);

// The built-in corpus, read on first use (not at start-up) and read-only afterwards.
const VerseCorpus& verseCorpus();

}  // namespace tovi
