// Build-time tool: the readings of every GBK character as the whole-name check compares them
// (toneless syllable ids, near-form ids and tones), written as a C++ source file of constant
// tables (see src/namecheck/check_readings_data.h).
//
//   tovi_namecheck_tables OUTPUT.cpp
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "characters/pinyin.h"
#include "namecheck/check_syllables.h"

using namespace tovi;
using namespace tovi::namecheck;

namespace {

// One toneless reading with the tone it was first met with.
struct Raw {
    std::string plain;
    int tone;
};

}  // namespace

// Collects the readings, numbers the syllables and near forms, then writes the tables. Ids start
// at 1, so 0 is free to mean none. Returns 2 for wrong usage and 1 when a limit is exceeded or the
// file cannot be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tovi_namecheck_tables OUTPUT.cpp\n";
        return 2;
    }
    // Every character's distinct toneless readings, reading 1 first.
    std::map<int, std::vector<Raw>> byKey;
    // Being sorted, the set fixes the ids and allows the binary searches below.
    std::set<std::string> plains;
    std::string ch(2, '\0');
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            ch[0] = char(lead);
            ch[1] = char(trail);
            const int count = readingCount(ch);
            std::vector<Raw> readings;
            // The limit applies to readings kept, so empty and repeated ones use up no place.
            for (int k = 1; k <= count && int(readings.size()) < kMaxReadings; ++k) {
                // Named copies, not structured bindings: clang 14 cannot capture those.
                const auto parsed = parsePinyin(pinyinOf(ch, k));
                const auto& plain = parsed.first;
                const auto tone = parsed.second;
                if (plain.empty()) continue;
                // Readings that differ only in tone merge, and the earlier tone stays: hao in tone
                // 3, then in tone 4, leaves {hao, 3}.
                if (std::none_of(readings.begin(), readings.end(),
                                 [&](const Raw& r) { return r.plain == plain; })) {
                    readings.push_back({plain, tone});
                    plains.insert(plain);
                }
            }
            if (!readings.empty()) byKey[lead << 8 | trail] = readings;
        }
    }
    // The highest syllable id equals plains.size() and must fit in kSyllableBits bits; row numbers
    // must fit in 16. Near forms need no check, as there are never more of them than syllables.
    if (plains.size() >= (1u << kSyllableBits) || byKey.size() > 65535) {
        std::cerr << "tovi_namecheck_tables: too many syllables or characters\n";
        return 1;
    }
    const std::vector<std::string> texts(plains.begin(), plains.end());
    std::set<std::string> nearForms;
    for (const auto& t : texts) nearForms.insert(nearForm(t));
    const std::vector<std::string> nears(nearForms.begin(), nearForms.end());
    // lower_bound gives the exact position only because p is one of the collected syllables.
    auto exactId = [&](const std::string& p) {
        return std::lower_bound(texts.begin(), texts.end(), p) - texts.begin() + 1;
    };
    // Takes the plain syllable and reduces it itself, so syllables sharing a near form get the
    // same id.
    auto nearId = [&](const std::string& p) {
        return std::lower_bound(nears.begin(), nears.end(), nearForm(p)) - nears.begin() + 1;
    };

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by tovi_namecheck_tables from the built-in pinyin dictionary.\n"
           "#include \"namecheck/check_readings_data.h\"\n\n"
           "namespace tovi::namecheck::tables {\n\n"
           "const char* const kSyllableTexts[] = {\n";
    for (const auto& t : texts) out << "    \"" << t << "\",\n";
    out << "};\nconst std::size_t kSyllableCount = " << texts.size() << ";\n\n";
    // The leading 0 fills the slot of id 0, so this table is indexed by the id itself, while the
    // text of id n stands at n - 1 in kSyllableTexts.
    out << "const std::uint16_t kNearIds[] = {0";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out << (i % 16 == 0 ? ",\n    " : ", ") << nearId(texts[i]);
    out << "};\n\nconst std::uint16_t kReadingIndex[65536] = {";
    std::vector<int> index(65536, 0);
    int next = 1;
    // Rows are numbered in key order, the order in which the loop below writes them. Both must
    // walk byKey alike, or characters would get each other's readings. Characters without readings
    // keep 0, the empty first row.
    for (const auto& [key, readings] : byKey) index[std::size_t(key)] = next++;
    for (std::size_t i = 0; i < index.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << index[i] << ",";
    out << "};\n\nconst CharReadings kReadings[] = {\n    {},\n";
    for (const auto& [key, readings] : byKey) {
        out << "    {" << readings.size() << ", {{";
        for (std::size_t i = 0; i < readings.size(); ++i) {
            if (i > 0) out << ", ";
            out << "{" << exactId(readings[i].plain) << ", " << nearId(readings[i].plain) << ", "
                << readings[i].tone << "}";
        }
        out << "}}},\n";
    }
    out << "};\n\n}  // namespace tovi::namecheck::tables\n";
    // Closing flushes the buffer, so the test that follows also catches a write that fails only at
    // the end, as well as a file that never opened.
    out.close();
    if (!out) {
        std::cerr << "tovi_namecheck_tables: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
