#include "chart/birth_input.h"

#include "calendar/calendar.h"

namespace tovi {

BirthInput readBirthInput(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, std::string_view hourText, bool lunar) {
    std::string joined;
    joined.append(yearText).append("/").append(monthText).append("/").append(dayText);
    BirthInput input;
    input.solarDate = dateFromText(joined);
    // A lunar date that does not exist leaves the typed numbers read as a solar date.
    if (lunar) {
        if (auto converted = lunarToSolar(toWholeNumber(yearText), toWholeNumber(monthText),
                                          toWholeNumber(dayText))) {
            input.solarDate = *converted;
        }
    }
    input.hour = toWholeNumber(hourText);
    return input;
}

}  // namespace tovi
