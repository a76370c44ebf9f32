// config.ini: the stored forms of the inputs and the file they live in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/settings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
namespace fs = std::filesystem;

TEST(SettingsTest, ValueForms) {
    struct Case {
        SettingForm form;
        int index;
        const char* stored;
    } cases[] = {
        {SettingForm::Index, 0, "0"},   {SettingForm::Index, 40, "40"},
        {SettingForm::Index, -1, "-1"}, {SettingForm::Reduced, 0, "0"},
        {SettingForm::Reduced, 1, "1"}, {SettingForm::Reduced, -1, "1"},
        {SettingForm::Tick, 1, "1"},    {SettingForm::Tick, 0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingValueForIndex(c.form, c.index), c.stored) << c.index;
    }
    EXPECT_EQ(settingIndexFromValue(""), 0);
    EXPECT_EQ(settingIndexFromValue("abc"), 0);
    EXPECT_EQ(settingIndexFromValue("31"), 31);
    EXPECT_EQ(settingIndexFromValue("-1"), -1);
}

TEST(SettingsTest, KeyTableInReadingOrder) {
    const auto& keys = settingKeys();
    ASSERT_EQ(keys.size(), 21u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(keys[i].control), i);
    }
    EXPECT_EQ(keys[0].section, g("性别"));
    EXPECT_EQ(keys[0].key, g("选中"));
    EXPECT_EQ(keys[0].form, SettingForm::Reduced);
    EXPECT_EQ(settingKey(SettingControl::Year).section, g("出生日期"));
    EXPECT_EQ(settingKey(SettingControl::ScoreCalendar).key, g("阴阳历"));
    EXPECT_EQ(settingKey(SettingControl::ChartHour).form, SettingForm::Text);
    // The keys added after the original eighteen.
    EXPECT_EQ(settingKey(SettingControl::Filter).section, g("宝宝取名"));
    EXPECT_EQ(settingKey(SettingControl::Filter).form, SettingForm::Tick);
    EXPECT_EQ(settingKey(SettingControl::MinimumScore).key, g("最低评分"));
    EXPECT_EQ(settingKey(SettingControl::ChartMethod).section, g("八字查询"));
    EXPECT_EQ(settingKey(SettingControl::ChartMethod).key, g("喜用神取法"));
    EXPECT_EQ(settingKey(SettingControl::ChartMethod).form, SettingForm::Index);
}

TEST(SettingsTest, OnlyAMissingLaterKeyKeepsTheDesignState) {
    EXPECT_TRUE(keepsDesignState(SettingControl::MinimumScore, ""));
    EXPECT_TRUE(keepsDesignState(SettingControl::Filter, ""));
    EXPECT_TRUE(keepsDesignState(SettingControl::ChartMethod, ""));
    EXPECT_FALSE(keepsDesignState(SettingControl::MinimumScore, "0"));
    EXPECT_FALSE(keepsDesignState(SettingControl::ScoreHour, ""));  // an original key reads 0
    EXPECT_FALSE(keepsDesignState(SettingControl::Sex, ""));
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovi-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        directory = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string directory;
};

TEST_F(SettingsFileTest, WritesGbkKeysBesideTheProgram) {
    saveSetting(directory, SettingControl::Sex, "1");
    saveSetting(directory, SettingControl::Surname, g("欧阳"));
    saveSetting(directory, SettingControl::Year, "40");
    const std::string content = readWholeFile(directory + "config.ini").value();
    EXPECT_NE(content.find(g("[性别]\r\n选中=1\r\n")), std::string::npos) << content;
    EXPECT_NE(content.find(g("[宝宝姓氏]\r\n姓氏=欧阳")), std::string::npos);
    EXPECT_EQ(readSetting(directory, SettingControl::Year), "40");
    EXPECT_EQ(readSetting(directory, SettingControl::Month), "");
    // One key's write changes only its own line.
    saveSetting(directory, SettingControl::Sex, "0");
    EXPECT_EQ(readSetting(directory, SettingControl::Surname), g("欧阳"));
}

// A config.ini of more than a megabyte reads as missing (every control keeps its default) and
// a change is not written into it; an installation.ini that large gives the defaults too.
TEST_F(SettingsFileTest, FilesAboveTheLimitGiveTheDefaults) {
    const std::string big = g("[性别]\r\n选中=1\r\n") + std::string(kMaxIniFileBytes, ' ') + "\r\n";
    {
        std::ofstream out(dir / "config.ini", std::ios::binary);
        out << big;
    }
    EXPECT_EQ(readConfig(directory), "");
    EXPECT_EQ(readSetting(directory, SettingControl::Sex), "");
    saveSetting(directory, SettingControl::Surname, g("欧阳"));
    EXPECT_EQ(fs::file_size(dir / "config.ini"), big.size());
    {
        std::ofstream out(dir / "installation.ini", std::ios::binary);
        out << "[installation]\nupdate_server=http://127.0.0.1:1\n"
            << std::string(kMaxIniFileBytes, ';');
    }
    EXPECT_EQ(readInstallationSettings(directory).updateServer, "");
}

TEST_F(SettingsFileTest, MissingFileReadsEmptyAndAFailedWriteIsSilent) {
    EXPECT_EQ(readSetting(directory, SettingControl::ScoreGiven), "");
#ifdef _WIN32
    GTEST_SKIP() << "a folder's permission bits do not stop writing in it on Windows";
#else
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    saveSetting(directory, SettingControl::Sex, "1");  // no crash, nothing reported
    fs::permissions(dir, fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_FALSE(fs::exists(dir / "config.ini"));
    }
#endif
}

}  // namespace
}  // namespace tovi
