#include "calendar/birthplaces.h"

#include <vector>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// Degrees with two decimals as the table writes them ("87.60", "-74.01"), read without the
// locale or a general number parser.
double degrees(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    long whole = 0, fraction = 0, scale = 1;
    bool point = false;
    for (char c : text) {
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                fraction = fraction * 10 + (c - '0');
                scale *= 10;
            } else {
                whole = whole * 10 + (c - '0');
            }
        }
    }
    const double value = double(whole) + double(fraction) / double(scale);
    return negative ? -value : value;
}

std::vector<Birthplace> readTable() {
    std::vector<Birthplace> out;
    std::string_view text = embedded::find("places/places.txt");
    out.reserve(4000);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string_view f[9];
        std::size_t n = 0;
        for (std::size_t start = 0; n < 9; ++n) {
            const std::size_t tab = line.find('\t', start);
            f[n] = line.substr(start, tab - start);
            if (tab == std::string_view::npos) {
                ++n;
                break;
            }
            start = tab + 1;
        }
        if (n < 9) continue;
        Birthplace p;
        p.name = f[1];
        p.shortName = f[2];
        p.region = f[3];
        p.longitude = degrees(f[4]);
        p.latitude = degrees(f[5]);
        p.zone = f[6];
        p.county = f[8] == "county";
        out.push_back(p);
    }
    return out;
}

const std::vector<Birthplace>& table() {
    static const std::vector<Birthplace> t = readTable();
    return t;
}

const std::string& openBracket() {
    static const std::string text = gbk("（");
    return text;
}
const std::string& closeBracket() {
    static const std::string text = gbk("）");
    return text;
}

// Whether `text` is the place's label, without building it.
bool isLabelOf(const Birthplace& p, std::string_view text) {
    if (p.region.empty()) return text == p.name;
    const std::string& open = openBracket();
    const std::string& close = closeBracket();
    return text.size() == p.name.size() + open.size() + p.region.size() + close.size() &&
           text.substr(0, p.name.size()) == p.name &&
           text.substr(p.name.size(), open.size()) == open &&
           text.substr(p.name.size() + open.size(), p.region.size()) == p.region &&
           text.substr(text.size() - close.size()) == close;
}

std::string_view trimmed(std::string_view text) {
    // ASCII spaces and the full-width space 　 (A1 A1 in GBK).
    while (true) {
        if (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        } else if (text.size() >= 2 && text.substr(0, 2) == "\xA1\xA1") {
            text.remove_prefix(2);
        } else {
            break;
        }
    }
    while (true) {
        if (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1);
        } else if (text.size() >= 2 && text.substr(text.size() - 2) == "\xA1\xA1" &&
                   charLengthAt(text, text.size() - 2) == 2) {
            text.remove_suffix(2);
        } else {
            break;
        }
    }
    return text;
}

// How well a place answers a text: 0 its label, 1 its name or short name, 2 a name beginning
// with the text, 3 a name holding it, 4 a region holding it; 5 no match.
int rankOf(const Birthplace& p, std::string_view text) {
    if (isLabelOf(p, text)) return 0;
    if (p.name == text || p.shortName == text) return 1;
    if (p.name.substr(0, text.size()) == text) return 2;
    if (containsGbk(p.name, text)) return 3;
    if (containsGbk(p.region, text)) return 4;
    return 5;
}

}  // namespace

std::span<const Birthplace> birthplaces() {
    return table();
}

std::string birthplaceLabel(const Birthplace& place) {
    std::string label(place.name);
    if (place.region.empty()) return label;
    label.reserve(place.name.size() + place.region.size() + 4);
    return label.append(openBracket()).append(place.region).append(closeBracket());
}

std::vector<const Birthplace*> findBirthplaces(std::string_view text, std::size_t limit) {
    text = trimmed(text);
    std::vector<const Birthplace*> out;
    if (text.empty() || limit == 0) return out;
    // Buckets by rank, cities before counties within each.
    std::vector<const Birthplace*> buckets[5][2];
    for (const Birthplace& p : table()) {
        const int rank = rankOf(p, text);
        if (rank < 5) buckets[rank][p.county ? 1 : 0].push_back(&p);
    }
    for (auto& rank : buckets) {
        for (auto& level : rank) {
            for (const Birthplace* p : level) {
                if (out.size() == limit) return out;
                out.push_back(p);
            }
        }
    }
    return out;
}

BirthplaceChoice chooseBirthplace(std::string_view text) {
    BirthplaceChoice choice;
    text = trimmed(text);
    if (text.empty()) return choice;
    const Birthplace* named[2] = {nullptr, nullptr};  // the only city / county so named
    int namedCount[2] = {0, 0};
    for (const Birthplace& p : table()) {
        if (isLabelOf(p, text)) {
            choice.place = &p;
            return choice;
        }
        if (p.name == text || p.shortName == text) {
            const int level = p.county ? 1 : 0;
            named[level] = &p;
            ++namedCount[level];
        }
    }
    for (int level = 0; level < 2; ++level) {
        if (namedCount[level] == 1) {
            choice.place = named[level];
            return choice;
        }
        if (namedCount[level] > 1) break;
    }
    choice.candidates = findBirthplaces(text);
    if (choice.candidates.size() == 1 && namedCount[0] + namedCount[1] == 0) {
        choice.place = choice.candidates.front();
        choice.candidates.clear();
    }
    return choice;
}

std::vector<std::string> birthplaceRegions() {
    std::vector<std::string> out;
    for (const Birthplace& p : birthplaces()) {
        if (p.county) continue;
        const std::string top(p.region.empty() ? p.name : p.region);
        if (out.empty() || out.back() != top) {
            bool seen = false;
            for (const std::string& r : out) seen = seen || r == top;
            if (!seen) out.push_back(top);
        }
    }
    return out;
}

std::vector<const Birthplace*> birthplaceCities(std::string_view region) {
    std::vector<const Birthplace*> out;
    for (const Birthplace& p : birthplaces()) {
        if (!p.county && (p.region == region || (p.region.empty() && p.name == region)))
            out.push_back(&p);
    }
    return out;
}

std::vector<const Birthplace*> birthplaceCounties(const Birthplace& city) {
    std::vector<const Birthplace*> out;
    if (city.county) return out;
    const std::string parent = city.region.empty()
                                   ? std::string(city.name)
                                   : std::string(city.region) + " " + std::string(city.name);
    for (const Birthplace& p : birthplaces()) {
        if (p.county && p.region == parent) out.push_back(&p);
    }
    // Hong Kong and Macau: one city each, whose districts name the region alone.
    if (out.empty() && !city.zone.empty()) {
        for (const Birthplace& p : birthplaces()) {
            if (p.county && p.region == city.region) out.push_back(&p);
        }
    }
    return out;
}

const std::string& birthplaceNotFound() {
    static const std::string text = gbk("未找到该地点");
    return text;
}

}  // namespace tovi
