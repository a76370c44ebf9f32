#include "naming/generate_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/hour_scan.h"
#include "namecheck/name_check.h"
#include "namecheck/name_check_report.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"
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

// How a candidate shows in the result box: left out when the whole-name check blocks it or finds
// a surname pun (empty), marked when it warns and when a famous person bears it.
std::string shown(const std::string& surname, const std::string& given) {
    const std::string_view view = given;
    const NameVerdict verdict = nameVerdicts(surname, std::span(&view, 1)).front();
    if (verdict.level == CheckLevel::Block || verdict.leaveOut) return {};
    return surname + given + (verdict.level == CheckLevel::Warn ? warnedNameMark() : "") +
           (verdict.namesake ? namesakeMark() : "");
}

// A proposal as the result box shows it.
std::string shownProposal(const Proposal& p) {
    std::string out = p.fullName();
    for (const auto& mark : p.marks) out += mark;
    return out;
}

// The candidates as the unfiltered list shows them: each name once, where it first stands.
std::vector<std::string> shownNames(const std::string& surname,
                                    const std::vector<std::string>& candidates) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& given : candidates) {
        if (!seen.insert(given).second) continue;
        if (std::string s = shown(surname, given); !s.empty()) out.push_back(s);
    }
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

TEST(GenerateNames, UnfilteredListsInOrderEachNameOnce) {
    const auto& t = characterTables();
    const NamingResult boys = generateNames(t, request("王", 0, 0));
    EXPECT_FALSE(boys.surnameMissing);
    EXPECT_EQ(boys.text.rfind(g("王力  王才  王凡  "), 0), 0u);
    EXPECT_EQ(namesOf(boys.text), shownNames(g("王"), t.maleChars));

    // The two-character lists hold repeats: each name is proposed once, where it first stands.
    ASSERT_EQ(t.maleNames.size(), 1918u);
    EXPECT_EQ(namesOf(generateNames(t, request("王", 0, 1)).text),
              shownNames(g("王"), t.maleNames));
    EXPECT_EQ(namesOf(generateNames(t, request("王", 1, 0)).text),
              shownNames(g("王"), t.femaleChars));
    ASSERT_EQ(t.femaleNames.size(), 1305u);
    const auto girls = namesOf(generateNames(t, request("王", 1, 1)).text);
    // No girl's name is blocked with 王: the 1,261 different names remain.
    ASSERT_EQ(girls.size(), 1261u);
    EXPECT_EQ(std::set<std::string>(girls.begin(), girls.end()).size(), 1261u);
    EXPECT_EQ(girls, shownNames(g("王"), t.femaleNames));
    // Any index other than 0 means three characters.
    EXPECT_EQ(namesOf(generateNames(t, request("王", 1, 7)).text).size(), 1261u);
}

TEST(GenerateNames, SurnamesAreTakenAsTyped) {
    const auto& t = characterTables();
    EXPECT_EQ(generateNames(t, request(" ", 0, 0)).text.rfind(g(" 力   才  "), 0), 0u);
    EXPECT_EQ(generateNames(t, request("欧阳", 1, 0)).text.rfind(g("欧阳凡  "), 0), 0u);
    EXPECT_EQ(generateNames(t, request("王", -1, 0)).text, "");
    EXPECT_EQ(generateNames(t, request("王", 2, 1)).text, "");
}

TEST(GenerateNames, NoCharacterOfTheSurnameRepeatsUnlessAllowed) {
    const auto& t = characterTables();
    const auto repeats = [](const std::vector<Proposal>& proposals) {
        int n = 0;
        for (const Proposal& p : proposals) {
            for (std::size_t at = 0; at + 1 < p.givenName.size(); at += 2) {
                const std::string ch = p.givenName.substr(at, 2);
                n += ch == g("欧") || ch == g("阳");
            }
        }
        return n;
    };
    NamingRequest r = request("欧阳", 0, 1);
    const NamingResult plain = generateNames(t, r);
    ASSERT_FALSE(plain.proposals.empty());
    EXPECT_EQ(repeats(plain.proposals), 0);
    r.constraints.allowSurnameChar = true;
    const NamingResult allowed = generateNames(t, r);
    EXPECT_GT(repeats(allowed.proposals), 0);
    EXPECT_GT(allowed.proposals.size(), plain.proposals.size());
    // Every name left out repeats the surname; nothing else changes.
    std::vector<std::string> kept;
    for (const Proposal& p : allowed.proposals) {
        if (p.givenName.find(g("阳")) == std::string::npos &&
            p.givenName.find(g("欧")) == std::string::npos) {
            kept.push_back(p.givenName);
        }
    }
    std::vector<std::string> shownPlain;
    for (const Proposal& p : plain.proposals) shownPlain.push_back(p.givenName);
    EXPECT_EQ(shownPlain, kept);
    // A fixed generation character that the surname holds stays.
    NamingRequest fixed = request("王", 0, 1);
    fixed.constraints.fixedChar = g("王");
    const NamingResult withFixed = generateNames(t, fixed);
    ASSERT_FALSE(withFixed.proposals.empty());
    EXPECT_EQ(withFixed.proposals.front().givenName.substr(0, 2), g("王"));
}

TEST(GenerateNames, ConditionsThatLeaveNothingSayWhich) {
    const auto& t = characterTables();
    // 2024-01-15 at 9: the favourable element is 火; no 土 name scores above 90.
    NamingRequest r = request("王", 0, 1);
    r.yearText = "2024", r.monthText = "1", r.dayText = "15", r.hourText = "9";
    r.filter = true;
    r.minimumScoreIndex = 1;
    r.constraints.wantedElement = g("土");
    const NamingResult result = generateNames(t, r);
    EXPECT_TRUE(result.proposals.empty());
    EXPECT_EQ(u(result.favourable), "火");
    EXPECT_EQ(u(result.message),
              "喜用神为火，没有五行属土的名字评分在90分以上；可把“想要的五行”改为火或不限，"
              "或选低一些的评分");
    // Without the wanted element the same filter proposes names.
    r.constraints.wantedElement.clear();
    EXPECT_FALSE(generateNames(t, r).proposals.empty());
}

TEST(GenerateNames, FilterKeepsScoresStrictlyAboveTheMinimum) {
    const auto& t = characterTables();
    const std::string favourable = favourableElement(Date{2002, 8, 8}, 0);
    for (int index : {0, 1, 2, 3, 4, -1}) {
        SCOPED_TRACE(index);
        NamingRequest r = request("王", 0, 1);
        r.filter = true;
        r.minimumScoreIndex = index;
        const NamingResult result = generateNames(t, r);
        EXPECT_TRUE(result.scored);
        EXPECT_EQ(result.favourable, favourable);
        const auto kept = namesOf(result.text);
        // Expected: the passing names of the list, each once, by score with ties in list order.
        std::vector<std::pair<int, std::string>> expected;
        std::set<std::string> seen;
        for (const auto& name : t.maleNames) {
            const std::string s = shown(g("王"), name);
            if (s.empty() || !seen.insert(name).second) continue;
            const int score = scoreName(t, g("王"), name, favourable).score;
            if (score > minimumScore(index)) {
                expected.emplace_back(score, s);
            }
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        ASSERT_EQ(kept.size(), expected.size());
        ASSERT_EQ(result.proposals.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(kept[i], expected[i].second);
            const Proposal& p = result.proposals[i];
            EXPECT_EQ(shownProposal(p), expected[i].second);
            EXPECT_EQ(result.proposals[i].score, expected[i].first);
        }
        if (index <= 0) {
            EXPECT_EQ(kept.size(), shownNames(g("王"), t.maleNames).size());
        }
    }
    EXPECT_EQ(minimumScore(1), 90);
    EXPECT_EQ(minimumScore(4), 60);
    EXPECT_EQ(minimumScore(5), 0);
}

// A surname heard as a negating word with the given name (吴力 无力) is not proposed; a famous
// person's name is marked; 避开爆款名 leaves out the names on the published top lists.
TEST(GenerateNames, SurnamePunsLeftOutNamesakesMarkedPopularNamesAvoided) {
    const auto& t = characterTables();
    const auto wu = namesOf(generateNames(t, request("吴", 0, 0)).text);
    for (const char* pun : {"吴力", "吴才", "吴心", "吴良", "吴知"}) {
        EXPECT_EQ(std::count(wu.begin(), wu.end(), g(pun)), 0) << pun;
        EXPECT_EQ(std::count(wu.begin(), wu.end(), g(pun) + warnedNameMark()), 0) << pun;
    }
    EXPECT_EQ(std::count(wu.begin(), wu.end(), g("吴明")), 1);

    const auto wang = namesOf(generateNames(t, request("王", 0, 1)).text);
    EXPECT_EQ(std::count(wang.begin(), wang.end(), g("王俊凯") + namesakeMark()), 1);

    NamingRequest girls = request("王", 1, 1);
    const auto all = namesOf(generateNames(t, girls).text);
    girls.avoidPopular = true;
    const auto avoided = namesOf(generateNames(t, girls).text);
    for (const char* name : {"王若汐", "王依诺", "王欣怡"}) {
        EXPECT_EQ(std::count(all.begin(), all.end(), g(name)), 1) << name;
        EXPECT_EQ(std::count(avoided.begin(), avoided.end(), g(name)), 0) << name;
    }
    EXPECT_LT(avoided.size(), all.size());
    EXPECT_EQ(std::count(avoided.begin(), avoided.end(), g("王静怡")), 1);
}

TEST(GenerateNames, BlockedNamesAreNeverProposedAndDoubtfulOnesMarked) {
    const auto& t = characterTables();
    for (const bool filter : {false, true}) {
        SCOPED_TRACE(filter);
        NamingRequest r = request("杨", 0, 0);
        r.filter = filter;
        const auto names = namesOf(generateNames(t, r).text);
        EXPECT_EQ(std::count(names.begin(), names.end(), g("杨伟")), 0);
        // 杨卫 is 阳痿 in other tones: kept and marked.
        EXPECT_EQ(std::count(names.begin(), names.end(), g("杨卫") + warnedNameMark()), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), g("杨卫")), 0);
    }
    // 伟 is a candidate; with another surname it stays.
    ASSERT_NE(std::find(t.maleChars.begin(), t.maleChars.end(), g("伟")), t.maleChars.end());
    const auto zhang = namesOf(generateNames(t, request("张", 0, 0)).text);
    EXPECT_EQ(std::count(zhang.begin(), zhang.end(), g("张伟")), 1);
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
    EXPECT_EQ(namesOf(result.text), shownNames(g("王"), t.maleNames));  // each name once
    // An unknown hour: every one of the twelve hours is scored, and a name is kept when it
    // scores above the minimum at each of them (or, asked for, at seven of them at least).
    r = request("王", 0, 1);
    r.filter = true;
    r.minimumScoreIndex = 1;
    r.hourUnknown = true;
    r.hourText = "abc";
    BirthInput birth;
    birth.solarDate = {2002, 8, 8};
    birth.hourKnown = false;
    const HourScan scan = scanHours(birth);
    for (const bool most : {false, true}) {
        SCOPED_TRACE(most ? "most hours" : "every hour");
        r.mostHours = most;
        std::size_t expected = 0;
        std::set<std::string> seen;  // each name once
        for (const auto& name : t.maleNames) {
            if (!seen.insert(name).second || nameCheckVerdict(g("王"), name) == CheckLevel::Block)
                continue;
            int above = 0;
            for (const HourRow& row : scan.rows)
                above += scoreName(t, g("王"), name, row.chosen).score > 90 ? 1 : 0;
            if (above >= (most ? 7 : 12)) ++expected;
        }
        const NamingResult kept = generateNames(t, r);
        EXPECT_GT(expected, 0u);
        EXPECT_EQ(namesOf(kept.text).size(), expected);
        EXPECT_NE(u(kept.note).find("十二个时辰"), std::string::npos);
    }
    // No name above the minimum at every hour: the message says so and nothing is listed.
    r.mostHours = false;
    r.yearText = "2024", r.monthText = "2", r.dayText = "10";
    const NamingResult none = generateNames(t, r);
    EXPECT_TRUE(none.proposals.empty());
    EXPECT_NE(u(none.message).find("没有在每个时辰都高于90分的名字"), std::string::npos);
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
