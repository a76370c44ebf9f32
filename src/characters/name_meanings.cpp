#include "characters/name_meanings.h"

#include <cstdint>
#include <unordered_map>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

using MeaningTable = std::unordered_map<std::uint16_t, std::string_view>;

std::uint16_t keyOf(std::string_view ch) {
    return std::uint16_t(static_cast<unsigned char>(ch[0]) << 8 |
                         static_cast<unsigned char>(ch[1]));
}

// Rows are CHARACTER, tab, MEANING; '#' lines are comments. The tab lies below 0x40, so no GBK
// trail byte can be mistaken for it.
MeaningTable readMeanings(std::string_view text) {
    MeaningTable table;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.size() < 4 || row[2] != '\t' || !isGbkLeadByte(static_cast<unsigned char>(row[0])))
            continue;
        table.emplace(keyOf(row), row.substr(3));
    }
    return table;
}

}  // namespace

std::string_view nameMeaning(std::string_view character) {
    static const MeaningTable table = readMeanings(embedded::find("meanings/meanings.txt"));
    if (character.size() != 2 || !isGbkLeadByte(static_cast<unsigned char>(character[0])))
        return {};
    const auto it = table.find(keyOf(character));
    return it == table.end() ? std::string_view() : it->second;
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
