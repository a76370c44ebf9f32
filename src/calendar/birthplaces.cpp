#include "calendar/birthplaces.h"

#include <charconv>
#include <vector>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return out;
}

double degrees(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct PlaceTable {
    std::vector<Birthplace> places;
    std::vector<std::string> labels;
};

const PlaceTable& table() {
    static const PlaceTable t = [] {
        PlaceTable out;
        std::string_view text = embedded::find("places/places.txt");
        out.places.reserve(4000);
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty() || line.front() == '#') continue;
            const std::vector<std::string_view> f = fieldsOf(line);
            if (f.size() < 9) continue;
            Birthplace p;
            p.name = std::string(f[1]);
            p.shortName = std::string(f[2]);
            p.region = std::string(f[3]);
            p.longitude = degrees(f[4]);
            p.latitude = degrees(f[5]);
            p.zone = std::string(f[6]);
            p.county = f[8] == "county";
            out.places.push_back(std::move(p));
        }
        out.labels.reserve(out.places.size());
        for (const Birthplace& p : out.places) out.labels.push_back(birthplaceLabel(p));
        return out;
    }();
    return t;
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
int rankOf(const Birthplace& p, const std::string& label, std::string_view text) {
    if (label == text) return 0;
    if (p.name == text || p.shortName == text) return 1;
    if (p.name.compare(0, text.size(), text) == 0) return 2;
    if (containsGbk(p.name, text)) return 3;
    if (containsGbk(p.region, text)) return 4;
    return 5;
}

}  // namespace

std::span<const Birthplace> birthplaces() {
    return table().places;
}

std::string birthplaceLabel(const Birthplace& place) {
    if (place.region.empty()) return place.name;
    return place.name + gbk("（") + place.region + gbk("）");
}

std::vector<const Birthplace*> findBirthplaces(std::string_view text, std::size_t limit) {
    text = trimmed(text);
    std::vector<const Birthplace*> out;
    if (text.empty() || limit == 0) return out;
    const PlaceTable& t = table();
    // Buckets by rank, cities before counties within each.
    std::vector<const Birthplace*> buckets[5][2];
    for (std::size_t i = 0; i < t.places.size(); ++i) {
        const int rank = rankOf(t.places[i], t.labels[i], text);
        if (rank < 5) buckets[rank][t.places[i].county ? 1 : 0].push_back(&t.places[i]);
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
    const PlaceTable& t = table();
    const Birthplace* named[2] = {nullptr, nullptr};  // the only city / county so named
    int namedCount[2] = {0, 0};
    for (std::size_t i = 0; i < t.places.size(); ++i) {
        const Birthplace& p = t.places[i];
        if (t.labels[i] == text) {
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
        const std::string& top = p.region.empty() ? p.name : p.region;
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
    const std::string parent = city.region.empty() ? city.name : city.region + " " + city.name;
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
