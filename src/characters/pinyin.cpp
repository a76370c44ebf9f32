#include "characters/pinyin.h"

#include <map>
#include <span>
#include <vector>

#include "characters/pinyin_table.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// Readings of a character in the built-in dictionary (none for a text that is not one two-byte
// character), most common first.
std::span<const std::string_view> readings(std::string_view ch) {
    namespace table = pinyin_table;
    if (ch.size() != 2 || !isGbkLeadByte(static_cast<unsigned char>(ch[0]))) return {};
    const unsigned lead = static_cast<unsigned char>(ch[0]);
    const unsigned trail = static_cast<unsigned char>(ch[1]);
    const table::Entry& entry =
        table::kEntries[table::kEntryOf[(lead - table::kFirstLead) * 256 + trail]];
    return {table::kReadings + entry.first, entry.count};
}

// Surnames whose reading is not the reading 1 of their characters: compound surnames and single
// surnames, each with its syllables.
class SurnameTable {
  public:
    SurnameTable() {
        const std::string_view text = embedded::find("characters/surname_readings.txt");
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos) continue;
            std::vector<std::string> syllables;
            std::string_view rest = line.substr(tab + 1);
            while (!rest.empty()) {
                const std::size_t space = rest.find(' ');
                if (space != 0) syllables.emplace_back(rest.substr(0, space));
                if (space == std::string_view::npos) break;
                rest.remove_prefix(space + 1);
            }
            entries_.emplace(std::string(line.substr(0, tab)), std::move(syllables));
        }
    }

    const std::vector<std::string>* find(std::string_view surname) const {
        const auto it = entries_.find(surname);
        return it == entries_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;
};

const SurnameTable& surnameTable() {
    static const SurnameTable instance;
    return instance;
}

bool isSingleChar(std::string_view text) {
    return text.size() == 2 && isGbkLeadByte(static_cast<unsigned char>(text[0]));
}

// The reading-1 syllables of every character of a longer text, joined by spaces.
std::string joinedFirstReadings(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLengthAt(text, pos);
        const auto list = readings(text.substr(pos, len));
        if (!list.empty()) {
            if (!out.empty()) out += ' ';
            out += list.front();
        }
        pos += len;
    }
    return out;
}

}  // namespace

int readingCount(std::string_view text) {
    if (isSingleChar(text)) return int(readings(text).size());
    return joinedFirstReadings(text).empty() ? 0 : 1;
}

std::string pinyinOf(std::string_view text, int k) {
    if (k < 1) return {};
    if (isSingleChar(text)) {
        const auto list = readings(text);
        return std::size_t(k) <= list.size() ? std::string(list[std::size_t(k - 1)])
                                             : std::string();
    }
    return k == 1 ? joinedFirstReadings(text) : std::string();
}

std::string initialOf(std::string_view text, int k) {
    if (k < 1) return {};
    if (isSingleChar(text)) {
        const auto list = readings(text);
        return std::size_t(k) <= list.size() ? initialOfSyllable(list[std::size_t(k - 1)])
                                             : std::string();
    }
    return k == 1 ? initialOfSyllable(pinyinOf(text, 1)) : std::string();
}

std::vector<std::string> surnameReadings(std::string_view surname) {
    if (charCount(surname) == 2) {
        const std::vector<std::string>* compound = surnameTable().find(surname);
        if (compound && compound->size() == 2) return *compound;
    }
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < surname.size();) {
        const std::size_t len = charLengthAt(surname, pos);
        const std::string_view ch = surname.substr(pos, len);
        const std::vector<std::string>* single = surnameTable().find(ch);
        if (len == 2 && single && single->size() == 1) {
            out.push_back(single->front());
        } else {
            const auto list = readings(ch);
            out.push_back(list.empty() ? std::string() : std::string(list.front()));
        }
        pos += len;
    }
    return out;
}

std::string surnamePinyin(std::string_view surname) {
    std::string out;
    for (const std::string& syllable : surnameReadings(surname)) {
        if (!out.empty()) out += ' ';
        out += syllable;
    }
    return out;
}

std::string initialOfSyllable(std::string_view s) {
    if (s.empty()) return {};
    const char first = s[0];
    if ((first == 'z' || first == 'c' || first == 's') && s.size() > 1 && s[1] == 'h') {
        return std::string{first, 'h'};
    }
    static constexpr std::string_view kSingles = "bpmfdtnlgkhjqxrzcs";
    if (kSingles.find(first) != std::string_view::npos) return std::string(1, first);
    return {};
}

}  // namespace tovi
