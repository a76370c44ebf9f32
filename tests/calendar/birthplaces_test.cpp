#include "calendar/birthplaces.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/gbk.h"
#include "platform/time_zones.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

TEST(Birthplaces, TheTableHoldsTheMainlandTaiwanHongKongMacauAndCitiesAbroad) {
    const auto places = birthplaces();
    EXPECT_GT(places.size(), 3500u);
    std::set<std::string> labels, zones;
    int mainland = 0, abroad = 0;
    for (const Birthplace& p : places) {
        EXPECT_TRUE(labels.insert(birthplaceLabel(p)).second) << u8(birthplaceLabel(p));
        EXPECT_GE(p.longitude, -180.0);
        EXPECT_LE(p.longitude, 180.0);
        EXPECT_GE(p.latitude, -60.0);
        EXPECT_LE(p.latitude, 75.0);
        if (p.zone.empty()) {
            ++mainland;
            // The mainland lies between 73° and 135° east, 3° (the South China Sea) and 54° north.
            EXPECT_GT(p.longitude, 73.0) << u8(birthplaceLabel(p));
            EXPECT_LT(p.longitude, 135.1) << u8(birthplaceLabel(p));
            EXPECT_GT(p.latitude, 3.0) << u8(birthplaceLabel(p));
            EXPECT_LT(p.latitude, 54.0) << u8(birthplaceLabel(p));
        } else {
            ++abroad;
            zones.insert(std::string(p.zone));
        }
    }
    EXPECT_GT(mainland, 3000);
    EXPECT_GT(abroad, 400);
    // Every zone is one ICU knows.
    for (const std::string& zone : zones)
        EXPECT_TRUE(utcOffsetSecondsAt(zone, DateTime{{2024, 1, 15}, 12, 0, 0})) << zone;
}

TEST(Birthplaces, ATypedNameMeansOnePlaceOrAListToPickFrom) {
    struct Case {
        const char* text;
        const char* label;  // "" when the text means no single place
        double longitude;
        const char* zone;
    };
    const Case cases[] = {
        {"乌鲁木齐", "乌鲁木齐市（新疆维吾尔自治区）", 87.60, ""},  // the city, not the county
        {"乌鲁木齐县", "乌鲁木齐县（新疆维吾尔自治区 乌鲁木齐市）", 87.60, ""},
        {"喀什", "喀什地区（新疆维吾尔自治区）", 75.99, ""},
        {"喀什市", "喀什市（新疆维吾尔自治区 喀什地区）", 75.99, ""},
        {"北京", "北京市", 116.40, ""},
        {"东城区（北京市）", "东城区（北京市）", 116.40, ""},
        {"  纽约 ", "纽约（美国）", -74.01, "America/New_York"},
        {"香港", "香港（香港特别行政区）", 114.17, "Asia/Hong_Kong"},
        {"台北", "台北市（台湾省）", 121.53, "Asia/Taipei"},
        {"圣地亚哥（智利）", "圣地亚哥（智利）", -70.65, "America/Santiago"},
        {"圣地亚哥", "", 0, ""},  // 美国 and 智利
        {"朝阳区", "", 0, ""},    // 北京 and 长春
        {"火星", "", 0, ""},
        {"", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BirthplaceChoice choice = chooseBirthplace(gbk(c.text));
        if (*c.label == '\0') {
            EXPECT_EQ(choice.place, nullptr);
            continue;
        }
        ASSERT_NE(choice.place, nullptr);
        EXPECT_EQ(u8(birthplaceLabel(*choice.place)), c.label);
        EXPECT_NEAR(choice.place->longitude, c.longitude, 0.006);
        EXPECT_EQ(choice.place->zone, c.zone);
    }
    EXPECT_EQ(chooseBirthplace(gbk("圣地亚哥")).candidates.size(), 2u);
    EXPECT_TRUE(chooseBirthplace(gbk("火星")).candidates.empty());
    EXPECT_EQ(u8(birthplaceNotFound()), "未找到该地点");
}

TEST(Birthplaces, SearchPutsNamesBeforeRegionsAndCitiesBeforeCounties) {
    const auto found = findBirthplaces(gbk("乌鲁木齐"));
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(u8(found[0]->name), "乌鲁木齐市");
    EXPECT_EQ(u8(found[1]->name), "乌鲁木齐县");
    EXPECT_EQ(u8(found[2]->region), "新疆维吾尔自治区 乌鲁木齐市");  // its districts
    EXPECT_EQ(findBirthplaces(gbk("新疆"), 5).size(), 5u);
    EXPECT_TRUE(findBirthplaces("   ").empty());
    // A match falls on character boundaries: a trail byte that looks like an ASCII letter is
    // not that letter.
    for (const char* letter : {"b", "e", "V"}) {
        bool inside = false;
        for (const Birthplace& p : birthplaces())
            inside = inside || p.name.find(letter) != std::string::npos;
        EXPECT_TRUE(inside) << letter;
        EXPECT_TRUE(findBirthplaces(letter).empty()) << letter;
    }
}

TEST(Birthplaces, CascadeFromProvinceToCounty) {
    const auto regions = birthplaceRegions();
    auto has = [&](const char* r) {
        for (const auto& x : regions)
            if (u8(x) == r) return true;
        return false;
    };
    for (const char* r : {"北京市", "新疆维吾尔自治区", "台湾省", "香港特别行政区", "美国"})
        EXPECT_TRUE(has(r)) << r;
    const auto cities = birthplaceCities(gbk("新疆维吾尔自治区"));
    const Birthplace* urumqi = nullptr;
    for (const Birthplace* c : cities)
        if (u8(c->name) == "乌鲁木齐市") urumqi = c;
    ASSERT_NE(urumqi, nullptr);
    const auto districts = birthplaceCounties(*urumqi);
    ASSERT_FALSE(districts.empty());
    EXPECT_EQ(u8(districts[0]->name), "天山区");
    const auto beijing = birthplaceCities(gbk("北京市"));
    ASSERT_EQ(beijing.size(), 1u);
    EXPECT_EQ(birthplaceCounties(*beijing[0]).size(), 16u);
    const auto hongKong = birthplaceCities(gbk("香港特别行政区"));
    ASSERT_EQ(hongKong.size(), 1u);
    EXPECT_EQ(birthplaceCounties(*hongKong[0]).size(), 18u);
}

}  // namespace
}  // namespace tovi
