#pragma once
// The setting "喜用神取法": which school's favourable element the score, the naming filter and
// the naming tab use.
#include <optional>
#include <string>
#include <string_view>

namespace tovi {

enum class FavourableMethod {
    Support,   // 扶抑: the strength count of the eight characters (the default)
    Season,    // 调候: the month-by-day-stem table
    Combined,  // 综合: the first element that both of them name
};

// "扶抑", "调候", "综合" (GBK).
const std::string& favourableMethodName(FavourableMethod method);
// The method of a name in GBK ("调候"), or of its ASCII form ("fuyi", "tiaohou", "zonghe").
std::optional<FavourableMethod> favourableMethodOf(std::string_view name);

}  // namespace tovi
