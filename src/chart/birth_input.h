#pragma once
// The birth date and hour that the tabs read from their typed or selected texts.
#include <string>
#include <string_view>

#include "platform/dates.h"

namespace tovi {

struct BirthInput {
    Date solarDate;
    int hour = 0;
};

// Joins year "/" month "/" day and converts the text to a date; with `lunar` the three texts are
// taken as a lunar date (as whole numbers) and converted to the solar date. The hour text
// becomes a whole number.
BirthInput readBirthInput(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, std::string_view hourText, bool lunar);

}  // namespace tovi
