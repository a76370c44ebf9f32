#pragma once
// The birth date and hour that the tabs read from their typed or selected texts.
#include <optional>
#include <string>
#include <string_view>

#include "platform/dates.h"

namespace tovi {

struct BirthInput {
    Date solarDate;
    int hour = 0;
    int minute = 0;
    bool hourKnown = true;  // false: "时辰不详", a chart of three pillars
    // Birthplace longitude in degrees east: the hour and day pillars then follow true solar
    // time there. Unset: Beijing time as the clock shows it.
    std::optional<double> longitude;
    bool summerTime = false;  // the clock read summer time: one hour ahead of Beijing time
};

// Joins year "/" month "/" day and converts the text to a date; with `lunar` the three texts are
// taken as a lunar date (as whole numbers) and converted to the solar date. The hour text
// becomes a whole number. Nothing is checked: a text that is no date gives kUnreadableDate.
BirthInput readBirthInput(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, std::string_view hourText, bool lunar);

// Everything a tab offers for the moment of birth (texts GBK or ASCII).
struct BirthTexts {
    std::string year, month, day, hour;
    std::string minute;  // empty: 0
    bool lunar = false;
    bool leap = false;         // with `lunar`: the month is the leap month of that number
    bool hourUnknown = false;  // the hour and minute texts are then ignored
    std::string longitude;     // empty: no true solar time; else degrees east, "87.6"
    bool summerTime = false;
};

// The checked reading of BirthTexts: every number is decimal digits (spaces around allowed),
// the date exists in its calendar (a leap month only where the lunar year has it), the hour is
// 0..23, the minute 0..59 and a longitude -180..180. `error` (GBK) is set when `input` is not.
struct BirthReading {
    std::optional<BirthInput> input;
    std::string error;
};
BirthReading readBirthTexts(const BirthTexts& texts);

// The chart tab's further choices (leap month, minute, unknown hour, longitude, summer time) for a
// request of another tab (yearText .. hourText, lunar and the same further fields): they apply
// when `choices` holds the same numbers and calendar, the birth date the tabs share.
bool sameBirthDate(const BirthTexts& choices, std::string_view year, std::string_view month,
                   std::string_view day, std::string_view hour, bool lunar);
template <typename Request>
void takeBirthChoices(Request& request, const BirthTexts& choices) {
    if (!sameBirthDate(choices, request.yearText, request.monthText, request.dayText,
                       request.hourText, request.lunar)) {
        return;
    }
    request.leap = choices.leap;
    request.minuteText = choices.minute;
    request.hourUnknown = choices.hourUnknown;
    request.longitudeText = choices.longitude;
    request.summerTime = choices.summerTime;
}

// The message for a date or hour that cannot be read: "日期有误，请检查出生日期" (GBK).
const std::string& birthDateError();

}  // namespace tovi
