#include "naming/generate_names.h"

#include <gtest/gtest.h>

#include <set>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "naming/name_score.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

// Splits the result box text at the two-space separators.
std::vector<std::string> namesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("  ", start)) != std::string::npos; start = at + 2) {
        out.push_back(text.substr(start, at - start));
    }
    EXPECT_EQ(start, text.size()) << "text must end with two spaces";
    return out;
}

NamingRequest request(const char* surname, int sex, int length) {
    NamingRequest r;
    r.surname = g(surname);
    r.sexIndex = sex;
    r.lengthIndex = length;
    r.yearText = "2002";
    r.monthText = "8";
    r.dayText = "8";
    r.hourText = "0";
    return r;
}

TEST(GenerateNames, EmptySurnameAsksForIt) {
    const NamingResult result = generateNames(characterTables(), request("", 0, 0));
    EXPECT_TRUE(result.surnameMissing);
    EXPECT_EQ(result.text, "");
}

TEST(GenerateNames, UnfilteredListsInOrderWithRepeats) {
    const auto& t = characterTables();
    const NamingResult boys = generateNames(t, request("王", 0, 0));
    EXPECT_FALSE(boys.surnameMissing);
    EXPECT_EQ(boys.text.rfind(g("王力  王才  王凡  "), 0), 0u);
    const auto boyNames = namesOf(boys.text);
    ASSERT_EQ(boyNames.size(), 581u);
    for (std::size_t i = 0; i < boyNames.size(); ++i)
        EXPECT_EQ(boyNames[i], g("王") + t.maleChars[i]);

    EXPECT_EQ(namesOf(generateNames(t, request("王", 0, 1)).text).size(), 1918u);
    EXPECT_EQ(namesOf(generateNames(t, request("王", 1, 0)).text).size(), 317u);
    const auto girls = namesOf(generateNames(t, request("王", 1, 1)).text);
    ASSERT_EQ(girls.size(), 1305u);
    EXPECT_EQ(std::set<std::string>(girls.begin(), girls.end()).size(), 1261u);
    // Any index other than 0 means three characters.
    EXPECT_EQ(namesOf(generateNames(t, request("王", 1, 7)).text).size(), 1305u);
}

TEST(GenerateNames, SurnamesAreTakenAsTyped) {
    const auto& t = characterTables();
    EXPECT_EQ(generateNames(t, request(" ", 0, 0)).text.rfind(g(" 力   才  "), 0), 0u);
    EXPECT_EQ(generateNames(t, request("欧阳", 1, 0)).text.rfind(g("欧阳凡  "), 0), 0u);
    EXPECT_EQ(generateNames(t, request("王", -1, 0)).text, "");
    EXPECT_EQ(generateNames(t, request("王", 2, 1)).text, "");
}

TEST(GenerateNames, FilterKeepsScoresStrictlyAboveTheMinimum) {
    const auto& t = characterTables();
    const std::string favourable = favourableElement(Date{2002, 8, 8}, 0);
    for (int index : {0, 1, 2, 3, 4, -1}) {
        SCOPED_TRACE(index);
        NamingRequest r = request("王", 0, 1);
        r.filter = true;
        r.minimumScoreIndex = index;
        const auto kept = namesOf(generateNames(t, r).text);
        std::vector<std::string> expected;
        for (const auto& name : t.maleNames) {
            if (scoreName(t, g("王"), name, favourable).score > minimumScore(index)) {
                expected.push_back(g("王") + name);
            }
        }
        EXPECT_EQ(kept, expected);
        if (index <= 0) {
            EXPECT_EQ(kept.size(), 1918u);
        }
    }
    EXPECT_EQ(minimumScore(1), 90);
    EXPECT_EQ(minimumScore(4), 60);
    EXPECT_EQ(minimumScore(5), 0);
}

TEST(GenerateNames, FilteringByADateThatDoesNotExistGivesTheMessageAndNoList) {
    const auto& t = characterTables();
    NamingRequest r = request("王", 0, 1);
    r.filter = true;
    r.monthText = "2";
    r.dayText = "30";
    NamingResult result = generateNames(t, r);
    EXPECT_TRUE(result.birthInvalid);
    EXPECT_EQ(u(result.text), "日期有误，请检查出生日期");
    // Without the filter the date plays no part.
    r.filter = false;
    result = generateNames(t, r);
    EXPECT_FALSE(result.birthInvalid);
    EXPECT_EQ(namesOf(result.text).size(), 1918u);
    // Three pillars when the hour is unknown: their favourable element decides.
    r = request("王", 0, 1);
    r.filter = true;
    r.minimumScoreIndex = 1;
    r.hourUnknown = true;
    r.hourText = "abc";
    BirthInput birth;
    birth.solarDate = {2002, 8, 8};
    birth.hourKnown = false;
    const std::string favourable = computeBirthChart(birth).favourable;
    std::size_t expected = 0;
    for (const auto& name : t.maleNames) {
        if (scoreName(t, g("王"), name, favourable).score > 90) ++expected;
    }
    EXPECT_EQ(namesOf(generateNames(t, r).text).size(), expected);
}

TEST(GenerateNames, LunarDatesAreConvertedBeforeScoring) {
    const BirthInput solar = readBirthInput("2002", "6", "30", "0", false);
    const BirthInput lunar = readBirthInput("2002", "6", "30", "0", true);
    EXPECT_EQ(solar.solarDate, (Date{2002, 6, 30}));
    EXPECT_EQ(lunar.solarDate, (Date{2002, 8, 8}));
    // A lunar date that does not exist keeps the typed numbers as a solar date.
    EXPECT_EQ(readBirthInput("2002", "13", "1", "0", true).solarDate, dateFromText("2002/13/1"));
    EXPECT_EQ(readBirthInput("2002", "8", "8", "08", false).hour, 8);
}

}  // namespace
}  // namespace tovi
