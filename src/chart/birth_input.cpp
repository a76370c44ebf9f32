#include "chart/birth_input.h"

#include <charconv>

#include "calendar/birthplaces.h"
#include "calendar/calendar.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Decimal digits only (spaces around them allowed), at most nine of them.
std::optional<int> strictNumber(std::string_view text) {
    text = trimSpaces(text);
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Degrees as digits with an optional sign and decimal point: "87.6", "-0.5".
std::optional<double> strictDegrees(std::string_view text) {
    text = trimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > 16) return std::nullopt;
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!(c == '.' || (c == '-' && i == 0)))
            return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digit || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < -180.0 || value > 180.0) return std::nullopt;
    return value;
}

}  // namespace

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

bool sameBirthDate(const BirthTexts& choices, std::string_view year, std::string_view month,
                   std::string_view day, std::string_view hour, bool lunar) {
    const auto same = [](std::string_view a, std::string_view b) {
        const auto x = strictNumber(a);
        return x && x == strictNumber(b);
    };
    return choices.lunar == lunar && same(choices.year, year) && same(choices.month, month) &&
           same(choices.day, day) && (choices.hourUnknown || same(choices.hour, hour));
}

const std::string& birthDateError() {
    static const std::string text = gbk("日期有误，请检查出生日期");
    return text;
}

BirthReading readBirthTexts(const BirthTexts& texts) {
    BirthReading out;
    const auto year = strictNumber(texts.year);
    const auto month = strictNumber(texts.month);
    const auto day = strictNumber(texts.day);
    out.error = birthDateError();
    if (!year || !month || !day) return out;
    BirthInput input;
    if (texts.lunar) {
        const auto solar = lunarToSolar(*year, *month, *day, texts.leap);
        if (!solar) return out;
        input.solarDate = *solar;
    } else {
        input.solarDate = Date{*year, *month, *day};
        if (!isValidDate(input.solarDate)) return out;
    }
    if (texts.hourUnknown) {
        input.hourKnown = false;
    } else {
        const auto hour = strictNumber(texts.hour);
        const auto minute =
            trimSpaces(texts.minute).empty() ? std::optional<int>(0) : strictNumber(texts.minute);
        // A wrong hour or minute is named as such: the date itself may well be right.
        if (!hour || *hour < 0 || *hour > 23) {
            out.error = gbk("出生时间有误：小时请填0到23之间的整数");
            return out;
        }
        if (!minute || *minute < 0 || *minute > 59) {
            out.error = gbk("出生时间有误：分钟请填0到59之间的整数");
            return out;
        }
        input.hour = *hour;
        input.minute = *minute;
    }
    if (!trimSpaces(texts.longitude).empty()) {
        input.longitude = strictDegrees(texts.longitude);
        if (!input.longitude) {
            out.error = gbk("出生地经度有误，请填写-180到180之间的度数（东经为正）");
            return out;
        }
    }
    if (!trimSpaces(texts.place).empty()) {
        const BirthplaceChoice choice = chooseBirthplace(texts.place);
        if (choice.place == nullptr) {
            out.error = birthplaceNotFound();
            if (!choice.candidates.empty()) {
                out.error = gbk("“") + std::string(trimSpaces(texts.place)) +
                            gbk("”可指多处，请选择其一：");
                for (std::size_t i = 0; i < choice.candidates.size() && i < 8; ++i) {
                    if (i > 0) out.error += gbk("、");
                    out.error += birthplaceLabel(*choice.candidates[i]);
                }
            }
            return out;
        }
        input.longitude = choice.place->longitude;
        input.placeLabel = birthplaceLabel(*choice.place);
        input.placeName = std::string(choice.place->shortName);
        input.timeZone = std::string(choice.place->zone);
    }
    input.summerTime = texts.summerTime && input.hourKnown && input.timeZone.empty();
    input.method = texts.method;
    out.input = input;
    out.error.clear();
    return out;
}

}  // namespace tovi
