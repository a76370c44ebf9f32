#include "characters/name_meanings.h"

#include <cstdint>
#include <unordered_map>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

struct MeaningRow {
    std::string_view meaning, note;
    int sex = -1;
};

using MeaningTable = std::unordered_map<std::uint16_t, MeaningRow>;

std::uint16_t keyOf(std::string_view ch) {
    return std::uint16_t(static_cast<unsigned char>(ch[0]) << 8 |
                         static_cast<unsigned char>(ch[1]));
}

// Rows are CHARACTER, tab, MEANING, optionally tab, NOTE and tab, SEX (男 or 女); '#' lines are
// comments. The tab lies below 0x40, so no GBK trail byte can be mistaken for it.
MeaningTable readMeanings(std::string_view text) {
    MeaningTable table;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.size() < 4 || row[2] != '\t' || !isGbkLeadByte(static_cast<unsigned char>(row[0])))
            continue;
        std::string_view rest = row.substr(3);
        std::string_view fields[3];
        for (auto& field : fields) {
            const std::size_t tab = rest.find('\t');
            field = rest.substr(0, tab);
            rest.remove_prefix(tab == std::string_view::npos ? rest.size() : tab + 1);
        }
        static const std::string boy = gbk("男"), girl = gbk("女");
        const int sex = fields[2] == boy ? 0 : fields[2] == girl ? 1 : -1;
        table.emplace(keyOf(row), MeaningRow{fields[0], fields[1], sex});
    }
    return table;
}

const MeaningRow* rowOf(std::string_view character) {
    static const MeaningTable table = readMeanings(embedded::find("meanings/meanings.txt"));
    if (character.size() != 2 || !isGbkLeadByte(static_cast<unsigned char>(character[0])))
        return nullptr;
    const auto it = table.find(keyOf(character));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::string_view nameMeaning(std::string_view character) {
    const MeaningRow* row = rowOf(character);
    return row ? row->meaning : std::string_view();
}

std::string_view nameMeaningNote(std::string_view character) {
    const MeaningRow* row = rowOf(character);
    return row ? row->note : std::string_view();
}

int nameMeaningSex(std::string_view character) {
    const MeaningRow* row = rowOf(character);
    return row ? row->sex : -1;
}

std::string nameMeaningLines(std::string_view givenName) {
    static const std::string kColon = gbk("：");
    std::string out;
    for (std::size_t pos = 0; pos < givenName.size();) {
        const std::size_t len = charLengthAt(givenName, pos);
        const std::string_view ch = givenName.substr(pos, len);
        pos += len;
        const std::string_view meaning = nameMeaning(ch);
        if (!meaning.empty()) out.append(ch).append(kColon).append(meaning).append("\r\n");
    }
    return out;
}

}  // namespace tovi
