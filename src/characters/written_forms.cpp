#include "characters/written_forms.h"

#include <cstdint>
#include <unordered_map>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

struct WrittenForm {
    std::string_view radical;
    int strokes = 0;
};

using WrittenTable = std::unordered_map<std::uint16_t, WrittenForm>;

std::uint16_t keyOf(std::string_view ch) {
    return std::uint16_t(static_cast<unsigned char>(ch[0]) << 8 |
                         static_cast<unsigned char>(ch[1]));
}

// Rows are CHARACTER, tab, RADICAL, tab, STROKES; '#' lines are comments. Tabs lie below 0x40,
// so no GBK trail byte can be mistaken for one.
WrittenTable readTable(std::string_view text) {
    WrittenTable table;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.size() < 6 || row[2] != '\t' || !isGbkLeadByte(static_cast<unsigned char>(row[0])))
            continue;
        const std::size_t tab = row.find('\t', 3);
        if (tab == std::string_view::npos) continue;
        int strokes = 0;
        for (const char c : row.substr(tab + 1)) {
            if (c < '0' || c > '9') break;
            strokes = strokes * 10 + (c - '0');
        }
        table.emplace(keyOf(row), WrittenForm{row.substr(3, tab - 3), strokes});
    }
    return table;
}

const WrittenForm* formOf(std::string_view ch) {
    static const WrittenTable table = readTable(embedded::find("characters/writing.txt"));
    if (ch.size() != 2 || !isGbkLeadByte(static_cast<unsigned char>(ch[0]))) return nullptr;
    const auto it = table.find(keyOf(ch));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

int writtenStrokes(std::string_view gbkChar) {
    const WrittenForm* form = formOf(gbkChar);
    return form ? form->strokes : 0;
}

std::string_view radicalOf(std::string_view gbkChar) {
    const WrittenForm* form = formOf(gbkChar);
    return form ? form->radical : std::string_view();
}

}  // namespace tovi
