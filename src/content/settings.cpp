#include "content/settings.h"

#include "platform/dates.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini.h"
#include "platform/installation.h"

namespace tovi {

const std::array<SettingKey, kSettingCount>& settingKeys() {
    using C = SettingControl;
    using F = SettingForm;
    static const std::array<SettingKey, kSettingCount> keys = {{
        {C::Sex, gbk("性别"), gbk("选中"), F::Reduced},
        {C::NameLength, gbk("名字个数"), gbk("选中"), F::Reduced},
        {C::Surname, gbk("宝宝姓氏"), gbk("姓氏"), F::Text},
        {C::Year, gbk("出生日期"), gbk("年"), F::Index},
        {C::Month, gbk("出生日期"), gbk("月"), F::Index},
        {C::Day, gbk("出生日期"), gbk("日"), F::Index},
        {C::Hour, gbk("出生日期"), gbk("时"), F::Index},
        {C::ChartYear, gbk("八字查询"), gbk("年"), F::Text},
        {C::ChartMonth, gbk("八字查询"), gbk("月"), F::Text},
        {C::ChartDay, gbk("八字查询"), gbk("日"), F::Text},
        {C::ChartHour, gbk("八字查询"), gbk("时"), F::Text},
        {C::ScoreSurname, gbk("评分"), gbk("评分姓"), F::Text},
        {C::ScoreGiven, gbk("评分"), gbk("评分名"), F::Text},
        {C::ScoreCalendar, gbk("评分"), gbk("阴阳历"), F::Index},
        {C::ScoreYear, gbk("评分"), gbk("评分年"), F::Index},
        {C::ScoreMonth, gbk("评分"), gbk("评分月"), F::Index},
        {C::ScoreDay, gbk("评分"), gbk("评分日"), F::Index},
        {C::ScoreHour, gbk("评分"), gbk("评分时"), F::Index},
        {C::Filter, gbk("宝宝取名"), gbk("筛选"), F::Tick},
        {C::MinimumScore, gbk("宝宝取名"), gbk("最低评分"), F::Index},
        {C::ChartMethod, gbk("八字查询"), gbk("喜用神取法"), F::Index},
    }};
    return keys;
}

const SettingKey& settingKey(SettingControl control) {
    return settingKeys()[static_cast<std::size_t>(control)];
}

std::string settingValueForIndex(SettingForm form, int index) {
    if (form == SettingForm::Reduced) return index == 0 ? "0" : "1";
    if (form == SettingForm::Tick) return index == 1 ? "1" : "0";
    return std::to_string(index);
}

int settingIndexFromValue(std::string_view value) {
    return toWholeNumber(value);
}

bool keepsDesignState(SettingControl control, std::string_view value) {
    return static_cast<int>(control) >= kOriginalSettingCount && value.empty();
}

std::string configPath(const std::string& directory) {
    return fileInDirectory(directory, kConfigFileName);
}

void saveSetting(const std::string& directory, SettingControl control, std::string_view value) {
    const SettingKey& k = settingKey(control);
    writeIniValue(configPath(directory), k.section, k.key, value);
}

std::string readSetting(const std::string& directory, SettingControl control) {
    return settingFrom(readConfig(directory), control);
}

std::string readConfig(const std::string& directory) {
    // Larger than any settings file: read as missing, so every control keeps its default.
    return readWholeFile(configPath(directory), kMaxIniFileBytes).value_or(std::string());
}

std::string settingFrom(std::string_view configContent, SettingControl control) {
    const SettingKey& k = settingKey(control);
    return iniFind(configContent, k.section, k.key).value_or(std::string());
}

}  // namespace tovi
