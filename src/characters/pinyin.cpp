#include "characters/pinyin.h"

#include <map>
#include <vector>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

struct Reading {
    std::string pinyin;   // GBK, tone marks included
    std::string initial;  // ASCII
};

// Readings of every character of the dictionary, indexed by the two GBK bytes.
class Dictionary {
  public:
    Dictionary() : index_(65536, 0) {
        entries_.emplace_back();  // entry 0: no readings
        const std::string_view text = embedded::find("characters/pinyin.txt");
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            parseLine(text.substr(pos, end - pos));
            pos = end + 1;
        }
    }

    const std::vector<Reading>& readings(std::string_view ch) const {
        if (ch.size() != 2 || !isGbkLeadByte(static_cast<unsigned char>(ch[0]))) {
            return entries_[0];
        }
        return entries_[index_[key(ch)]];
    }

  private:
    static std::size_t key(std::string_view ch) {
        return std::size_t(static_cast<unsigned char>(ch[0])) << 8 |
               static_cast<unsigned char>(ch[1]);
    }

    void parseLine(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab != 2 || !isGbkLeadByte(static_cast<unsigned char>(line[0]))) return;
        std::vector<Reading> list;
        std::string_view rest = line.substr(3);
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            std::string_view one = rest.substr(0, comma);
            if (!one.empty()) list.push_back({std::string(one), initialOfSyllable(one)});
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (list.empty()) return;
        index_[key(line.substr(0, 2))] = std::uint32_t(entries_.size());
        entries_.push_back(std::move(list));
    }

    std::vector<std::uint32_t> index_;
    std::vector<std::vector<Reading>> entries_;
};

const Dictionary& dictionary() {
    static const Dictionary instance;
    return instance;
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
        const auto& list = dictionary().readings(text.substr(pos, len));
        if (!list.empty()) {
            if (!out.empty()) out += ' ';
            out += list.front().pinyin;
        }
        pos += len;
    }
    return out;
}

}  // namespace

int readingCount(std::string_view text) {
    if (isSingleChar(text)) return int(dictionary().readings(text).size());
    return joinedFirstReadings(text).empty() ? 0 : 1;
}

std::string pinyinOf(std::string_view text, int k) {
    if (k < 1) return {};
    if (isSingleChar(text)) {
        const auto& list = dictionary().readings(text);
        return std::size_t(k) <= list.size() ? list[std::size_t(k - 1)].pinyin : std::string();
    }
    return k == 1 ? joinedFirstReadings(text) : std::string();
}

std::string initialOf(std::string_view text, int k) {
    if (k < 1) return {};
    if (isSingleChar(text)) {
        const auto& list = dictionary().readings(text);
        return std::size_t(k) <= list.size() ? list[std::size_t(k - 1)].initial : std::string();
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
            const auto& list = dictionary().readings(ch);
            out.push_back(list.empty() ? std::string() : list.front().pinyin);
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
