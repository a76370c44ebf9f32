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
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether a spreadsheet would take the cell for a formula (or a guarded one for a formula once
// its guard is taken off): it is then written behind an apostrophe.
bool needsGuard(std::string_view cell) {
    while (!cell.empty() && cell[0] == '\'') cell.remove_prefix(1);
    return !cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos;
}

std::string csvField(const std::string& utf8) {
    const std::string cell = needsGuard(utf8) ? "'" + utf8 : utf8;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A cell as its value: the apostrophe that csvField put before a formula-like value comes off.
std::string unguarded(std::string cell) {
    if (!cell.empty() && cell[0] == '\'' && needsGuard(std::string_view(cell).substr(1)))
        cell.erase(0, 1);
    return cell;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80         ? 1
                             : (c >> 5) == 6  ? 2
                             : (c >> 4) == 14 ? 3
                             : (c >> 3) == 30 ? 4
                                              : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2) ||
            (length == 4 && c > 0xF4))
            return false;
        unsigned int code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Splits CSV text into records of fields, handing each to `take` with the line it starts on:
// quoted fields may hold commas, quotes ("") and line breaks. False when a quote is left open or
// stray text follows a closing quote; `take` returning false stops the reading.
template <typename Take>
bool parseCsv(std::string_view text, Take take, std::string& error) {
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, afterQuote = false;
    int line = 1, recordLine = 1;
    bool stopped = false;
    auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        // A line with nothing on it is skipped.
        if (!(record.size() == 1 && record[0].empty())) stopped = !take(record, recordLine);
        record.clear();
        afterQuote = false;
    };
    for (std::size_t i = 0; i < text.size() && !stopped; ++i) {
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
            recordLine = ++line;
        } else if (afterQuote) {
            error = "第" + std::to_string(line) + "行：引号后面多了文字";
            return false;
        } else {
            field += c;
        }
    }
    if (stopped) return true;
    if (quoted) {
        error = "第" + std::to_string(recordLine) + "行：引号没有结束";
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

// One record as a favourite; empty `reason` when every field is good.
Favourite readRecord(const std::vector<std::string>& fields, std::size_t columns,
                     std::string& reason) {
    Favourite f;
    const auto surname = isChineseText(fields[0]) ? gbkFromUtf8(fields[0]) : std::nullopt;
    const auto given = isChineseText(fields[1]) ? gbkFromUtf8(fields[1]) : std::nullopt;
    if (!surname || !given) {
        reason = "姓和名须是汉字";
        return f;
    }
    f.surname = *surname;
    f.givenName = *given;
    int year = 0, month = 0, day = 0, hour = 0;
    if (!isNumber(fields[2], 1, 9999, year) || !isNumber(fields[3], 1, 12, month) ||
        !isNumber(fields[4], 1, 31, day) || !isNumber(fields[5], 0, 23, hour)) {
        reason = "出生日期或时辰不对";
        return f;
    }
    f.yearText = std::to_string(year);
    f.monthText = std::to_string(month);
    f.dayText = std::to_string(day);
    f.hourText = std::to_string(hour);
    if (fields[6] != "阳历" && fields[6] != "阴历") {
        reason = "历法须是“阳历”或“阴历”";
        return f;
    }
    f.lunar = fields[6] == "阴历";
    if (!isNumber(fields[7], 0, 999, f.score)) {
        reason = "分数须是整数";
        return f;
    }
    const auto note = gbkFromUtf8(fields[8]);
    if (!note) {
        reason = "备注里有软件不能保存的字符";
        return f;
    }
    f.note = *note;
    for (const auto& [index, mark] : {std::pair{9, &f.fatherMark}, std::pair{10, &f.motherMark}}) {
        if (fields[index] != "是" && !fields[index].empty()) {
            reason = "爸爸、妈妈两栏只能是“是”或空着";
            return f;
        }
        *mark = fields[index] == "是";
    }
    if (columns == kHeader.size()) {
        for (const auto& [index, choice] : {std::pair{11, &f.leap}, std::pair{13, &f.hourUnknown},
                                            std::pair{15, &f.summerTime}}) {
            if (fields[index] != "是" && !fields[index].empty()) {
                reason = "闰月、时辰不详、夏令时三栏只能是“是”或空着";
                return f;
            }
            *choice = fields[index] == "是";
        }
        int minute = 0;
        if (!fields[12].empty() && !isNumber(fields[12], 0, 59, minute)) {
            reason = "出生分须是0到59的整数或空着";
            return f;
        }
        f.minuteText = fields[12].empty() ? "" : std::to_string(minute);
        if (!fields[14].empty() && !isLongitude(fields[14])) {
            reason = "出生地经度须是-180到180之间的数（东经为正）或空着";
            return f;
        }
        f.longitudeText = fields[14];
    }
    return f;
}

// Line numbers as "第2、5、9行", at most `most` of them and "等" after.
std::string lineList(const std::vector<int>& lines, std::size_t most = 20) {
    std::string out = "第";
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        out += (i ? "、" : "") + std::to_string(lines[i]);
    out += "行";
    if (lines.size() > most) out += "等";
    return out;
}

}  // namespace

std::string favouritesToCsv(const std::vector<Favourite>& favourites) {
    std::string out(kByteOrderMark);  // so that spreadsheets read UTF-8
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

FavouritesCsv readFavouritesCsv(std::string_view bytes) {
    FavouritesCsv out;
    if (bytes.size() > kFavouritesCsvMaxBytes) {
        out.error = "文件太大（超过" + std::to_string(kFavouritesCsvMaxBytes / (1024 * 1024)) +
                    " MB），收藏夹的导出文件没有这么大";
        return out;
    }
    std::string converted;
    std::string_view text = bytes;
    if (text.substr(0, 3) == kByteOrderMark) {
        text.remove_prefix(3);
        if (!isValidUtf8(text)) {
            out.error = "文件标明是UTF-8编码，但其中有不是UTF-8的字节";
            return out;
        }
    } else if (!isValidUtf8(text)) {
        // Not UTF-8: what a spreadsheet on a Chinese system saves is GBK.
        const auto utf8 = utf8FromGbk(text);
        if (!utf8) {
            out.error = "文件既不是UTF-8编码，也不是GBK编码";
            return out;
        }
        converted = *utf8;
        text = converted;
    }
    std::size_t columns = 0;
    bool first = true;
    const bool parsed = parseCsv(
        text,
        [&](std::vector<std::string>& fields, int line) {
            for (std::string& field : fields) field = unguarded(std::move(field));
            if (first) {
                first = false;
                columns = fields.size();
                bool header = columns == kHeader.size() || columns == kFirstFormatColumns;
                for (std::size_t i = 0; header && i < columns; ++i)
                    header = fields[i] == kHeader[i];
                if (!header) {
                    out.error = "第1行不是收藏夹导出文件的标题行";
                    return false;
                }
                return true;
            }
            if (out.favourites.size() + out.skipped.size() >= kFavouritesCsvMaxRows) {
                out.error = "文件的记录超过" + std::to_string(kFavouritesCsvMaxRows) + "条";
                return false;
            }
            std::string reason;
            if (fields.size() != columns) {
                reason = "应有" + std::to_string(columns) + "项，实有" +
                         std::to_string(fields.size()) + "项";
            }
            Favourite f;
            if (reason.empty()) f = readRecord(fields, columns, reason);
            if (!reason.empty()) {
                out.skipped.push_back({line, std::move(reason)});
            } else {
                out.favourites.push_back(std::move(f));
                out.lines.push_back(line);
            }
            return true;
        },
        out.error);
    if (parsed && first && out.error.empty()) out.error = "第1行不是收藏夹导出文件的标题行";
    if (!out.error.empty()) {
        out.favourites.clear();
        out.lines.clear();
        out.skipped.clear();
    }
    return out;
}

std::string importSummary(const FavouritesCsv& read, const std::vector<ImportOutcome>& outcomes) {
    std::vector<int> added, updated, unchanged;
    for (std::size_t i = 0; i < outcomes.size() && i < read.lines.size(); ++i) {
        (outcomes[i] == ImportOutcome::Added     ? added
         : outcomes[i] == ImportOutcome::Updated ? updated
                                                 : unchanged)
            .push_back(read.lines[i]);
    }
    std::string out = "新加入" + std::to_string(added.size()) + "个名字";
    out += "；更新了" + std::to_string(updated.size()) + "个已收藏名字的分数、备注或标记";
    if (!updated.empty()) out += "（" + lineList(updated) + "）";
    if (!unchanged.empty())
        out += "；" + std::to_string(unchanged.size()) + "个已收藏的名字没有变化";
    out += "；跳过" + std::to_string(read.skipped.size()) + "条记录";
    out += read.skipped.empty() ? "。" : "：";
    for (std::size_t i = 0; i < read.skipped.size() && i < 20; ++i) {
        out += "\n第" + std::to_string(read.skipped[i].line) + "行：" + read.skipped[i].reason;
    }
    if (read.skipped.size() > 20)
        out += "\n……另有" + std::to_string(read.skipped.size() - 20) + "条";
    return out;
}

}  // namespace tovi
