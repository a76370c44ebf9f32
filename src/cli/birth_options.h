#pragma once
// The birth options that chart, score and names share: --city NAME (a birthplace by name) and
// --school 扶抑|调候|综合 (the setting "喜用神取法").
#include <string_view>

#include "chart/birth_input.h"

namespace tovi::cli {

// The method a --school value names (UTF-8 Chinese, or fuyi / tiaohou / zonghe); false after a
// usage error.
bool readSchool(std::string_view utf8, FavourableMethod& method);

// The birthplace a --city value names: longitude, label, short name and time zone into `input`;
// false after a usage error ("未找到该地点", or the places it could mean).
bool readCity(std::string_view utf8, BirthInput& input);

// The same check, for a command that passes the name on as a text (GBK into `place`).
bool readCityText(std::string_view utf8, std::string& place);

}  // namespace tovi::cli
