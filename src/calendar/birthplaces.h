#pragma once
// Birthplaces by name: the prefectures and counties of mainland China, the cities and districts
// of Taiwan, Hong Kong and Macau, and about two hundred cities abroad, from the built-in table
// data/places/places.txt (tools/places/gen_places.py). Texts are GBK.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

struct Birthplace {
    std::string name;       // "乌鲁木齐市", "天山区", "纽约"
    std::string shortName;  // without the administrative suffix: "乌鲁木齐", "天山", "纽约"
    std::string region;  // "新疆维吾尔自治区", "新疆维吾尔自治区 乌鲁木齐市", "美国"; "" for
                         // the four municipalities themselves
    double longitude = 0;  // degrees east
    double latitude = 0;   // degrees north
    std::string zone;      // IANA time zone; "" on the mainland, where clocks keep Beijing time
    bool county = false;   // a county or district of a city listed too
};

// Every place, in the table's order (the mainland by GB/T 2260 code, then the rest).
std::span<const Birthplace> birthplaces();

// "乌鲁木齐市（新疆维吾尔自治区）", "东城区（北京市）", "北京市", "纽约（美国）": unique.
std::string birthplaceLabel(const Birthplace& place);

// The places a typed text finds, best first, at most `limit`: a label typed in full; then names
// whose short name or name equals the text; then names that begin with it; then names holding it;
// then places whose region holds it. Within each, cities come before counties. Matches fall on
// character boundaries. An empty or blank text finds nothing.
std::vector<const Birthplace*> findBirthplaces(std::string_view text, std::size_t limit = 50);

// The one place a text means: its label; or the only city whose name or short name is the
// text, else the only county so named (乌鲁木齐 is the city 乌鲁木齐市, not the county
// 乌鲁木齐县); or the only place the text finds at all. Otherwise `candidates` holds what it
// finds (empty: no such place).
struct BirthplaceChoice {
    const Birthplace* place = nullptr;
    std::vector<const Birthplace*> candidates;
};
BirthplaceChoice chooseBirthplace(std::string_view text);

// The picker's cascade. Its top: the provinces of the mainland, 台湾省, the two special
// administrative regions, then the countries abroad, in table order.
std::vector<std::string> birthplaceRegions();
// The cities of one of them (a municipality is its own only city).
std::vector<const Birthplace*> birthplaceCities(std::string_view region);
// The counties and districts of a city; empty for a county-level city under its province.
std::vector<const Birthplace*> birthplaceCounties(const Birthplace& city);

// "未找到该地点" (GBK).
const std::string& birthplaceNotFound();

}  // namespace tovi
