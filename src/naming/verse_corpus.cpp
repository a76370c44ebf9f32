#include "naming/verse_corpus.h"

#include <string>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// The next piece of `text` up to `separator`. The separators (tab, line feed, '/') lie below
// 0x40, so no GBK trail byte can be mistaken for one.
std::string_view nextField(std::string_view& text, char separator) {
    const std::size_t end = text.find(separator);
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

}  // namespace

const std::vector<std::string>& verseCollections() {
    static const std::vector<std::string> all = {gbk("诗经"), gbk("楚辞"), gbk("唐诗"),
                                                 gbk("宋词")};
    return all;
}

VerseCorpus parseVerseCorpus(std::string_view gbkText) {
    VerseCorpus corpus;
    std::string_view rest = gbkText;
    while (!rest.empty()) {
        std::string_view row = nextField(rest, '\n');
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty() || row.front() == '#') continue;
        std::string_view fields[6];
        int count = 0;
        for (; count < 5 && !row.empty(); ++count) fields[count] = nextField(row, '\t');
        if (count < 5 || row.empty()) continue;
        fields[5] = nextField(row, '\t');
        if (row.find('\t') != std::string_view::npos) continue;
        Poem poem{fields[0], fields[1], fields[2], fields[3], fields[4], {}, row == "1"};
        std::string_view lines = fields[5];
        while (!lines.empty()) {
            const std::string_view line = nextField(lines, '/');
            if (!line.empty()) poem.lines.push_back(line);
        }
        if (poem.lines.empty()) continue;
        corpus.poems.push_back(std::move(poem));
    }
    return corpus;
}

const VerseCorpus& verseCorpus() {
    static const VerseCorpus corpus = parseVerseCorpus(embedded::find("poetry/verses.txt"));
    return corpus;
}

}  // namespace tovi
