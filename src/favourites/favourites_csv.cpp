// The favourites as a CSV file: written for a spreadsheet, read back with every field checked.
#include <array>

#include "favourites/favourites_store.h"
#include "platform/gbk.h"
#include "platform/han_text.h"

namespace tovi {
namespace {

// The columns of an export. A file of the first format ends after 妈妈; the further birth
// choices then read as not chosen.
constexpr std::array<const char*, 16> kHeader = {
    "姓",   "名",   "出生年", "出生月", "出生日", "出生时",   "历法",       "分数",
    "备注", "爸爸", "妈妈",   "闰月",   "出生分", "时辰不详", "出生地经度", "夏令时"};
constexpr std::size_t kFirstFormatColumns = 11;

std::string csvField(const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Splits CSV text into records of fields: quoted fields may hold commas, quotes ("") and line
// breaks. False when a quote is left open or stray text follows a closing quote.
bool parseCsv(std::string_view text, std::vector<std::vector<std::string>>& records,
              std::string& error) {
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, afterQuote = false;
    int line = 1;
    auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        // A line with nothing on it is skipped.
        if (!(record.size() == 1 && record[0].empty())) records.push_back(std::move(record));
        record.clear();
        afterQuote = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                afterQuote = true;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && field.empty() && !afterQuote) {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            afterQuote = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == '\n') {
            endRecord();
            ++line;
        } else if (afterQuote) {
            error = "第" + std::to_string(line) + "行：引号后面多了文字";
            return false;
        } else {
            field += c;
        }
    }
    if (quoted) {
        error = "第" + std::to_string(line) + "行：引号没有结束";
        return false;
    }
    if (!field.empty() || !record.empty()) endRecord();
    return true;
}

bool isNumber(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return value >= low && value <= high;
}

// A longitude as the chart tab takes it: decimal degrees east, -180 to 180, such as "87.6".
bool isLongitude(const std::string& text) {
    std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.find_first_not_of("0123456789", at);
    if (digits == at || text.size() > 12) return false;
    if (digits != std::string::npos) {
        if (text[digits] != '.' || digits + 1 == text.size() ||
            text.find_first_not_of("0123456789", digits + 1) != std::string::npos)
            return false;
    }
    const double value = std::stod(text);
    return value >= -180 && value <= 180;
}

}  // namespace

std::string favouritesToCsv(const std::vector<Favourite>& favourites) {
    std::string out = "\xEF\xBB\xBF";  // a byte-order mark, so that spreadsheets read UTF-8
    for (std::size_t i = 0; i < kHeader.size(); ++i)
        out += (i ? "," : "") + std::string(kHeader[i]);
    out += "\r\n";
    for (const Favourite& f : favourites) {
        const std::array<std::string, kHeader.size()> fields = {utf8FromGbkLenient(f.surname),
                                                                utf8FromGbkLenient(f.givenName),
                                                                utf8FromGbkLenient(f.yearText),
                                                                utf8FromGbkLenient(f.monthText),
                                                                utf8FromGbkLenient(f.dayText),
                                                                utf8FromGbkLenient(f.hourText),
                                                                f.lunar ? "阴历" : "阳历",
                                                                std::to_string(f.score),
                                                                utf8FromGbkLenient(f.note),
                                                                f.fatherMark ? "是" : "",
                                                                f.motherMark ? "是" : "",
                                                                f.leap ? "是" : "",
                                                                utf8FromGbkLenient(f.minuteText),
                                                                f.hourUnknown ? "是" : "",
                                                                utf8FromGbkLenient(f.longitudeText),
                                                                f.summerTime ? "是" : ""};
        for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + csvField(fields[i]);
        out += "\r\n";
    }
    return out;
}

std::optional<std::vector<Favourite>> favouritesFromCsv(std::string_view csv, std::string& error) {
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    std::vector<std::vector<std::string>> records;
    if (!parseCsv(csv, records, error)) return std::nullopt;
    const std::size_t columns = records.empty() ? 0 : records[0].size();
    bool header = columns == kHeader.size() || columns == kFirstFormatColumns;
    for (std::size_t i = 0; header && i < columns; ++i) header = records[0][i] == kHeader[i];
    if (!header) {
        error = "第1行不是收藏夹导出文件的标题行";
        return std::nullopt;
    }
    std::vector<Favourite> out;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& fields = records[r];
        const std::string where = "第" + std::to_string(r + 1) + "条记录：";
        if (fields.size() != columns) {
            error = where + "应有" + std::to_string(columns) + "项，实有" +
                    std::to_string(fields.size()) + "项";
            return std::nullopt;
        }
        Favourite f;
        const auto surname = isChineseText(fields[0]) ? gbkFromUtf8(fields[0]) : std::nullopt;
        const auto given = isChineseText(fields[1]) ? gbkFromUtf8(fields[1]) : std::nullopt;
        if (!surname || !given) {
            error = where + "姓和名须是汉字";
            return std::nullopt;
        }
        f.surname = *surname;
        f.givenName = *given;
        int year = 0, month = 0, day = 0, hour = 0;
        if (!isNumber(fields[2], 1, 9999, year) || !isNumber(fields[3], 1, 12, month) ||
            !isNumber(fields[4], 1, 31, day) || !isNumber(fields[5], 0, 23, hour)) {
            error = where + "出生日期或时辰不对";
            return std::nullopt;
        }
        f.yearText = std::to_string(year);
        f.monthText = std::to_string(month);
        f.dayText = std::to_string(day);
        f.hourText = std::to_string(hour);
        if (fields[6] != "阳历" && fields[6] != "阴历") {
            error = where + "历法须是“阳历”或“阴历”";
            return std::nullopt;
        }
        f.lunar = fields[6] == "阴历";
        if (!isNumber(fields[7], 0, 999, f.score)) {
            error = where + "分数须是整数";
            return std::nullopt;
        }
        const auto note = gbkFromUtf8(fields[8]);
        if (!note) {
            error = where + "备注里有软件不能保存的字符";
            return std::nullopt;
        }
        f.note = *note;
        for (const auto& [index, mark] :
             {std::pair{9, &f.fatherMark}, std::pair{10, &f.motherMark}}) {
            if (fields[index] != "是" && !fields[index].empty()) {
                error = where + "爸爸、妈妈两栏只能是“是”或空着";
                return std::nullopt;
            }
            *mark = fields[index] == "是";
        }
        if (columns == kHeader.size()) {
            for (const auto& [index, choice] :
                 {std::pair{11, &f.leap}, std::pair{13, &f.hourUnknown},
                  std::pair{15, &f.summerTime}}) {
                if (fields[index] != "是" && !fields[index].empty()) {
                    error = where + "闰月、时辰不详、夏令时三栏只能是“是”或空着";
                    return std::nullopt;
                }
                *choice = fields[index] == "是";
            }
            int minute = 0;
            if (!fields[12].empty() && !isNumber(fields[12], 0, 59, minute)) {
                error = where + "出生分须是0到59的整数或空着";
                return std::nullopt;
            }
            f.minuteText = fields[12].empty() ? "" : std::to_string(minute);
            if (!fields[14].empty() && !isLongitude(fields[14])) {
                error = where + "出生地经度须是-180到180之间的数（东经为正）或空着";
                return std::nullopt;
            }
            f.longitudeText = fields[14];
        }
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace tovi
