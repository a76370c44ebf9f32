/*
 * Resolves the school and birthplace options to values the chart code can use. Both city readers
 * go through placeOf, which reports a failure itself, so they only pass false on and leave their
 * outputs untouched.
 */
#include "cli/birth_options.h"

#include "calendar/birthplaces.h"
#include "chart/favourable_method.h"
#include "cli/commands.h"
#include "platform/gbk.h"

namespace tovi::cli {
namespace {

// The one place a name means, or nullptr after a usage error.
const Birthplace* placeOf(std::string_view utf8) {
    const std::optional<std::string> name = gbkFromUtf8(utf8);
    if (!name) return usageError(quoteArg(utf8) + " is not a place name"), nullptr;
    const BirthplaceChoice choice = chooseBirthplace(*name);
    if (choice.place) return choice.place;
    // No candidates means the name matched nothing; otherwise it was ambiguous and the user is
    // shown the choices.
    if (choice.candidates.empty()) {
        usageError(utf8FromGbkLenient(birthplaceNotFound()) + ": " + quoteArg(utf8));
        return nullptr;
    }
    std::string list;
    // Lists at most eight labels to keep the message short; with twelve matches the last four are
    // left out.
    for (std::size_t i = 0; i < choice.candidates.size() && i < 8; ++i) {
        if (i > 0) list += ", ";
        list += utf8FromGbkLenient(birthplaceLabel(*choice.candidates[i]));
    }
    usageError(quoteArg(utf8) + " could be several places (give one in full): " + list);
    return nullptr;
}

}  // namespace

bool readSchool(std::string_view utf8, FavourableMethod& method) {
    const std::optional<std::string> name = gbkFromUtf8(utf8);
    // A name GBK cannot hold becomes nullopt here, so it gets the same message as an unknown
    // school.
    const std::optional<FavourableMethod> m = name ? favourableMethodOf(*name) : std::nullopt;
    if (!m) return usageError("--school is one of 扶抑, 调候, 综合"), false;
    method = *m;
    return true;
}

bool readCity(std::string_view utf8, BirthInput& input) {
    const Birthplace* place = placeOf(utf8);
    if (place == nullptr) return false;
    input.longitude = place->longitude;
    input.placeLabel = birthplaceLabel(*place);
    input.placeName = std::string(place->shortName);
    input.timeZone = std::string(place->zone);
    return true;
}

bool readCityText(std::string_view utf8, std::string& place) {
    const Birthplace* found = placeOf(utf8);
    if (found == nullptr) return false;
    place = birthplaceLabel(*found);
    return true;
}

}  // namespace tovi::cli
