#pragma once
// The birth date and hour that the tabs read from their typed or selected texts.
#include <optional>
#include <string>
#include <string_view>

#include "chart/favourable_method.h"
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
    // A birthplace chosen by name (its label, GBK): it gives the longitude, and a place abroad
    // its time zone, in which the hour and minute are the local clock reading.
    std::string placeLabel;
    std::string placeName;  // its short name, for "当地时间 09:00（纽约，UTC−5）"
    std::string timeZone;   // IANA name; empty: Beijing time
    FavourableMethod method = FavourableMethod::Support;  // the setting "喜用神取法"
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
    // (The fields below carry initialisers, so that a brace list of the fields above still
    // compiles without a warning.)
    std::string place{};  // a birthplace by name (chooseBirthplace); it replaces the longitude
    FavourableMethod method = FavourableMethod::Support;
    bool mostHours = false;  // an unknown hour: names above the minimum at most hours will do
};

// The checked reading of BirthTexts: every number is decimal digits (spaces around allowed),
// the date exists in its calendar (a leap month only where the lunar year has it), the hour is
// 0..23, the minute 0..59 and a longitude -180..180; a place names one birthplace ("未找到该地点"
// when it names none, the candidates listed when it names several). Summer time applies only to
// the mainland's clock: a place abroad brings its own zone. `error` (GBK) is set when `input` is
// not.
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
    request.method = choices.method;  // a setting, whatever the date
    if (!sameBirthDate(choices, request.yearText, request.monthText, request.dayText,
                       request.hourText, request.lunar)) {
        return;
    }
    request.leap = choices.leap;
    request.placeText = choices.place;
    request.minuteText = choices.minute;
    request.hourUnknown = choices.hourUnknown;
    request.longitudeText = choices.longitude;
    request.summerTime = choices.summerTime;
    if constexpr (requires { request.mostHours; }) request.mostHours = choices.mostHours;
}

// The birth texts of a request that carries them under the tabs' member names.
template <typename Request>
BirthTexts birthTextsOf(const Request& r) {
    BirthTexts t;
    t.year = r.yearText;
    t.month = r.monthText;
    t.day = r.dayText;
    t.hour = r.hourText;
    t.minute = r.minuteText;
    t.lunar = r.lunar;
    t.leap = r.leap;
    t.hourUnknown = r.hourUnknown;
    t.longitude = r.longitudeText;
    t.summerTime = r.summerTime;
    t.place = r.placeText;
    t.method = r.method;
    return t;
}

// The message for a date or hour that cannot be read: "日期有误，请检查出生日期" (GBK).
const std::string& birthDateError();

}  // namespace tovi
