#pragma once
// config.ini beside the main program: the user's last inputs on the naming, birth-chart and
// scoring tabs. GBK, one key per input control, each written the moment its control changes and
// all read back once at start-up.
#include <array>
#include <string>
#include <string_view>

namespace tovi {

inline constexpr const char* kConfigFileName = "config.ini";

// How a control's value is stored.
enum class SettingForm {
    Index,    // the selected item's position, "-1" when nothing is selected
    Reduced,  // "0" for the first item, "1" for any other selection
    Text,     // the edit box's whole content, unchanged
    Tick,     // a check box: "1" when ticked, "0" when not
};

// The input controls whose values are stored, in the order start-up reads them back.
enum class SettingControl {
    Sex,            // 组合框_性别
    NameLength,     // 组合框_名字个数
    Surname,        // 编辑框_性氏
    Year,           // 组合框_年
    Month,          // 组合框_月
    Day,            // 组合框_日
    Hour,           // 组合框_时
    ChartYear,      // 编辑框_出生年
    ChartMonth,     // 编辑框_出生月
    ChartDay,       // 编辑框_出生日
    ChartHour,      // 编辑框_出生时
    ScoreSurname,   // 编辑框_评分姓
    ScoreGiven,     // 编辑框_评分名
    ScoreCalendar,  // 组合框_评分阴阳历转换
    ScoreYear,      // 组合框_评分年
    ScoreMonth,     // 组合框_评分月
    ScoreDay,       // 组合框_评分日
    ScoreHour,      // 组合框_评分时
    // Added later; a file without them leaves these controls as designed.
    Filter,        // 选择框_名字八字筛选
    MinimumScore,  // 组合框_评分
    ChartMethod,   // 组合框_喜用神取法
};
inline constexpr int kSettingCount = 21;
// The keys every config.ini has known from the start; the later ones come after them, and a
// missing later key changes nothing on start-up.
inline constexpr int kOriginalSettingCount = 18;

struct SettingKey {
    SettingControl control;
    std::string section;  // GBK
    std::string key;      // GBK
    SettingForm form;
};

// Every stored key, in the order of SettingControl.
const std::array<SettingKey, kSettingCount>& settingKeys();
const SettingKey& settingKey(SettingControl control);

// The stored text of a drop-down selection (`index` -1 for none) in the key's form; for a check box
// `index` is 1 when ticked.
std::string settingValueForIndex(SettingForm form, int index);

// What a stored index-form text selects: the text as a whole number, 0 for an empty or
// non-numeric text.
int settingIndexFromValue(std::string_view value);

// Whether a stored text leaves its control as it is on start-up: an empty (missing) value of a
// key added after the original ones.
bool keepsDesignState(SettingControl control, std::string_view value);

// programDirectory + "config.ini".
std::string configPath(const std::string& directory);

// Writes one control's value. A failed write is not reported: the control keeps its value for
// as long as the program runs.
void saveSetting(const std::string& directory, SettingControl control, std::string_view value);

// Reads one control's stored text; the empty text when the file, section or key is missing.
std::string readSetting(const std::string& directory, SettingControl control);

// The same from config.ini's content read once (readConfig: empty when there is no file), for
// reading every setting without opening the file for each.
std::string readConfig(const std::string& directory);
std::string settingFrom(std::string_view configContent, SettingControl control);

}  // namespace tovi
