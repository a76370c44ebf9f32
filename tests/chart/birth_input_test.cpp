#include "chart/birth_input.h"

#include <gtest/gtest.h>

#include "chart/birth_chart.h"
#include "chart/chart_report.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

BirthTexts texts(const char* y, const char* m, const char* d, const char* h,
                 const char* minute = "") {
    BirthTexts t;
    t.year = y, t.month = m, t.day = d, t.hour = h, t.minute = minute;
    return t;
}

TEST(BirthTexts, RefusesDatesAndHoursThatDoNotExist) {
    const struct {
        BirthTexts texts;
        bool lunar, leap;
    } refused[] = {
        {texts("2026", "2", "30", "9"), false, false},
        {texts("2026", "2", "3", "25"), false, false},
        {texts("2026", "2", "3", "-1"), false, false},
        {texts("", "2", "3", "9"), false, false},
        {texts("2026", "2", "3", ""), false, false},
        {texts("abc", "2", "3", "9"), false, false},
        {texts("2026", "2x", "3", "9"), false, false},
        {texts("2026", "2", "3", "9.5"), false, false},
        {texts("0", "1", "1", "0"), false, false},
        {texts("2026", "13", "1", "0"), false, false},
        {texts("2026", "2", "3", "9", "60"), false, false},
        {texts("2026", "2", "3", "9", "x"), false, false},
        {texts("99999999999", "1", "1", "0"), false, false},
        // 正月三十 of 2023 does not exist; 2023 has a leap 二月 but no leap 三月.
        {texts("2023", "1", "30", "0"), true, false},
        {texts("2023", "3", "1", "0"), true, true},
        {texts("2024", "2", "1", "0"), true, true},
        {texts("2023", "2", "30", "0"), true, true},
    };
    for (const auto& c : refused) {
        BirthTexts t = c.texts;
        t.lunar = c.lunar, t.leap = c.leap;
        const BirthReading r = readBirthTexts(t);
        EXPECT_FALSE(r.input) << t.year << "/" << t.month << "/" << t.day << " " << t.hour;
        // A wrong hour or minute of a real date is named as such; a wrong date as a date.
        const bool realDate =
            !c.lunar && t.year == std::string("2026") && t.month == "2" && t.day == "3";
        const bool wrongMinute = realDate && t.hour == std::string("9");
        EXPECT_EQ(u8(r.error), !realDate     ? "日期有误，请检查出生日期"
                               : wrongMinute ? "出生时间有误：分钟请填0到59之间的整数"
                                             : "出生时间有误：小时请填0到23之间的整数")
            << t.year << "/" << t.month << "/" << t.day << " " << t.hour << ":" << t.minute;
    }
}

TEST(BirthTexts, ReadsDatesOfBothCalendarsWithMinuteAndLongitude) {
    BirthTexts t = texts(" 2023", "02", "1 ", "23", "05");
    t.lunar = true, t.leap = true;
    auto r = readBirthTexts(t);
    ASSERT_TRUE(r.input);
    EXPECT_EQ(r.input->solarDate, (Date{2023, 3, 22}));
    EXPECT_EQ(r.input->hour, 23);
    EXPECT_EQ(r.input->minute, 5);
    EXPECT_FALSE(r.input->longitude);

    t.leap = false;
    EXPECT_EQ(readBirthTexts(t).input->solarDate, (Date{2023, 2, 20}));

    t = texts("2024", "2", "29", "abc");
    t.hourUnknown = true;
    t.summerTime = true;  // meaningless without the hour
    r = readBirthTexts(t);
    ASSERT_TRUE(r.input);
    EXPECT_FALSE(r.input->hourKnown);
    EXPECT_FALSE(r.input->summerTime);

    for (const char* good : {"87.6", "+120", "-74.0", "180", "0"}) {
        t = texts("2024", "3", "15", "9");
        t.longitude = good;
        r = readBirthTexts(t);
        ASSERT_TRUE(r.input) << good;
        EXPECT_DOUBLE_EQ(*r.input->longitude, std::stod(good));
    }
    for (const char* bad : {"abc", "180.5", "-181", "1e2", "87.6E", ".", "--5", "8 7"}) {
        t = texts("2024", "3", "15", "9");
        t.longitude = bad;
        r = readBirthTexts(t);
        EXPECT_FALSE(r.input) << bad;
        EXPECT_NE(u8(r.error).find("经度有误"), std::string::npos) << bad;
    }
}

struct OtherTabRequest {
    std::string yearText, monthText, dayText, hourText;
    bool lunar = false;
    bool leap = false;
    std::string minuteText;
    bool hourUnknown = false;
    std::string longitudeText;
    bool summerTime = false;
    std::string placeText;
    FavourableMethod method = FavourableMethod::Support;
};

OtherTabRequest other(const char* y, const char* m, const char* d, const char* h, bool lunar) {
    OtherTabRequest r;
    r.yearText = y, r.monthText = m, r.dayText = d, r.hourText = h, r.lunar = lunar;
    return r;
}

TEST(BirthTexts, ChoicesReachAnotherTabOnlyForTheSameDate) {
    BirthTexts choices = texts("2023", "02", "1", "9", "30");
    choices.lunar = true, choices.leap = true, choices.longitude = "87.6";
    choices.place = gbk("纽约"), choices.method = FavourableMethod::Season;
    OtherTabRequest r = other("2023", "2", "1", "9", true);
    takeBirthChoices(r, choices);
    EXPECT_TRUE(r.leap);
    EXPECT_EQ(r.minuteText, "30");
    EXPECT_EQ(r.longitudeText, "87.6");
    EXPECT_EQ(r.placeText, gbk("纽约"));
    EXPECT_EQ(r.method, FavourableMethod::Season);
    for (OtherTabRequest o :
         {other("2023", "2", "1", "9", false), other("2023", "2", "2", "9", true),
          other("2023", "2", "1", "10", true), other("", "2", "1", "9", true)}) {
        takeBirthChoices(o, choices);
        EXPECT_FALSE(o.leap);
        EXPECT_EQ(o.minuteText, "");
        EXPECT_EQ(o.longitudeText, "");
        EXPECT_EQ(o.placeText, "");
        // The method is a setting, not part of the birth: it reaches every request.
        EXPECT_EQ(o.method, FavourableMethod::Season);
    }
    // An unknown hour on the chart tab leaves any hour of the other tab unknown too.
    choices.hourUnknown = true;
    OtherTabRequest anyHour = other("2023", "2", "1", "23", true);
    takeBirthChoices(anyHour, choices);
    EXPECT_TRUE(anyHour.hourUnknown);
}

BirthChart chartOf(Date date, int hour, int minute) {
    BirthInput in;
    in.solarDate = date, in.hour = hour, in.minute = minute;
    return computeBirthChart(in);
}

bool hasNote(const BirthChart& c, std::string_view part) {
    for (const auto& n : c.notes) {
        if (u8(n).find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(BirthMoment, MinutesDecideAtSpringBeginsAndTheNoteShowsTheOtherSide) {
    // 立春 2026 fell at 04:02 Beijing time.
    const BirthChart before = chartOf({2026, 2, 4}, 4, 0);
    const BirthChart after = chartOf({2026, 2, 4}, 4, 30);
    EXPECT_EQ(u8(before.pillars[0]), "乙巳");
    EXPECT_EQ(u8(after.pillars[0]), "丙午");
    EXPECT_EQ(u8(after.pillars[1]), "庚寅");
    EXPECT_TRUE(hasNote(after, "立春（2026年2月4日 04:02）"));
    EXPECT_TRUE(hasNote(after, "若出生在交节之前，年柱、月柱为乙巳 己丑"));
    EXPECT_TRUE(hasNote(before, "若出生在交节之后，年柱、月柱为丙午 庚寅"));
    // The lunar new year of 2026 is on 17 February: still the year of the snake.
    EXPECT_TRUE(hasNote(after, "属相按春节为蛇，八字的年柱按立春为丙午（属马）"));
    // Far from any boundary: no note at all.
    EXPECT_TRUE(chartOf({2026, 6, 20}, 12, 0).notes.empty());
    // A minute of 0 gives the chart of the whole hour.
    const BirthChart plain = computeBirthChart(Date{2002, 8, 8}, 8);
    EXPECT_EQ(chartOf({2002, 8, 8}, 8, 0).pillarText, plain.pillarText);
}

TEST(BirthMoment, OtherTermsAndTheDayChangeGetNotes) {
    // 惊蛰 2024-03-05 10:23: the month pillar alone changes.
    const BirthChart c = chartOf({2024, 3, 5}, 9, 0);
    EXPECT_TRUE(hasNote(c, "惊蛰（2024年3月5日 10:2"));
    EXPECT_TRUE(hasNote(c, "若出生在交节之后，月柱为丁卯"));
    const BirthChart late = chartOf({2024, 6, 20}, 23, 30);
    EXPECT_TRUE(hasNote(late, "日柱在2024年6月20日 23:00换日"));
    const BirthChart early = chartOf({2024, 6, 21}, 0, 30);
    EXPECT_TRUE(hasNote(early, "日柱在2024年6月20日 23:00换日"));
    EXPECT_EQ(late.pillars[2], early.pillars[2]);
    EXPECT_FALSE(hasNote(chartOf({2024, 6, 21}, 1, 0), "换日"));
}

TEST(BirthMoment, UnknownHourGivesThreePillars) {
    BirthInput in;
    in.solarDate = {2024, 6, 20};
    in.hourKnown = false;
    const BirthChart c = computeBirthChart(in);
    EXPECT_EQ(u8(c.pillarText), "甲辰 庚午 乙卯 不详");
    EXPECT_EQ(u8(c.pillars[3]), "不详");
    EXPECT_EQ(u8(c.hourBranch), "不详");
    EXPECT_EQ(u8(c.elementText), "木土 金火 木木");
    EXPECT_EQ(u8(c.dayMaster), "木");
    EXPECT_EQ(c.supportCount + c.otherCount, 6);
    EXPECT_EQ(c.favourable, favourableFromElementText(c.elementText));
    // 立秋 2002 at 00:39 on the day itself: the note gives both sides.
    in.solarDate = {2002, 8, 8};
    const BirthChart t = computeBirthChart(in);
    EXPECT_TRUE(hasNote(t, "出生当日00:39交立秋"));
    EXPECT_TRUE(hasNote(t, "交节之前月柱为丁未，交节之后月柱为戊申"));
}

TEST(BirthMoment, TrueSolarTimeMovesTheHourAndDayPillars) {
    BirthInput in;
    in.solarDate = {2024, 3, 15}, in.hour = 9;
    in.longitude = 87.6;  // Urumqi
    const BirthChart c = computeBirthChart(in);
    EXPECT_EQ(u8(c.trueSolarText), "真太阳时 06:41");
    EXPECT_EQ(u8(c.hourBranch), "卯");
    EXPECT_EQ(u8(c.pillars[3]).substr(3), "卯");
    // West of 120° E early in the day: the true solar time falls on the day before.
    in.hour = 1;
    const BirthChart night = computeBirthChart(in);
    EXPECT_EQ(u8(night.trueSolarText), "真太阳时 2024年3月14日 22:41");
    EXPECT_EQ(u8(night.hourBranch), "亥");
    EXPECT_EQ(night.pillars[2], computeBirthChart(Date{2024, 3, 14}, 12).pillars[2]);
}

TEST(BirthMoment, SummerTimeIsOfferedAndApplied) {
    BirthInput in;
    in.solarDate = {1988, 7, 1}, in.hour = 9, in.minute = 30;
    const BirthChart offered = computeBirthChart(in);
    EXPECT_EQ(u8(offered.hourBranch), "巳");
    EXPECT_TRUE(hasNote(offered, "出生在夏令时期间（1988年4月17日至1988年9月11日"));
    in.summerTime = true;
    const BirthChart applied = computeBirthChart(in);
    EXPECT_EQ(u8(applied.hourBranch), "辰");
    EXPECT_TRUE(hasNote(applied, "已按夏令时校正：北京时间08:30"));
}

TEST(BirthChartReport, RefusedInputGivesTheMessageAndNoChart) {
    for (const BirthTexts& t :
         {texts("2026", "2", "30", "9"), texts("", "", "", ""), texts("abc", "1", "1", "0")}) {
        const BirthChartResult r = birthChartReport(t);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(u8(r.text), "日期有误，请检查出生日期");
    }
    // Hour 25 of a real day: the hour is what is wrong.
    const BirthChartResult hour = birthChartReport(texts("2026", "2", "3", "25"));
    EXPECT_FALSE(hour.ok);
    EXPECT_EQ(u8(hour.text), "出生时间有误：小时请填0到23之间的整数");
}

TEST(BirthChartReport, LinesForMinutesUnknownHourAndNotes) {
    BirthChartResult r = birthChartReport(texts("2002", "8", "8", "0"));
    ASSERT_TRUE(r.ok);
    // The worked example: the same nine lines as before, then its note (立秋 at 00:39).
    EXPECT_EQ(u8(r.text).substr(0, u8(birthChartReport("2002", "8", "8", "0", false)).size()),
              u8(birthChartReport("2002", "8", "8", "0", false)));
    EXPECT_NE(u8(r.text).find("\r\n     注：出生时刻距立秋"), std::string::npos);

    r = birthChartReport(texts("2026", "2", "4", "4", "30"));
    EXPECT_NE(u8(r.text).find("     公历：2026年2月4日 4点30分\r\n"), std::string::npos);
    EXPECT_NE(u8(r.text).find("     八字：丙午 庚寅 "), std::string::npos);

    BirthTexts unknown = texts("2024", "6", "20", "");
    unknown.hourUnknown = true;
    r = birthChartReport(unknown);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(u8(r.text).find("     公历：2024年6月20日 时辰不详\r\n"), std::string::npos);
    EXPECT_NE(u8(r.text).find(" 时辰不详\r\n     八字：甲辰 庚午 乙卯 不详\r\n"),
              std::string::npos);

    BirthTexts solar = texts("2024", "3", "15", "9");
    solar.longitude = "87.6";
    r = birthChartReport(solar);
    EXPECT_NE(u8(r.text).find("     公历：2024年3月15日 9点（真太阳时 06:41）\r\n"),
              std::string::npos);
    EXPECT_NE(u8(r.text).find(" 卯时\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tovi
