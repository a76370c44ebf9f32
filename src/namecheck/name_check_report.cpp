/*
 * Turns the result of the whole-name check into GBK text: a tag chosen by level goes before the
 * finding's own sentence, either joined on one line or set one per line in a report section. The
 * order of the findings is kept as the check gave it. The two marks are built on first use and
 * handed out by reference afterwards.
 */
#include "namecheck/name_check_report.h"

#include "platform/gbk.h"

namespace tovi {

std::string findingTag(CheckLevel level) {
    return gbk(level == CheckLevel::Block  ? "【不宜】"
               : level == CheckLevel::Warn ? "【注意】"
                                           : "【提示】");
}

std::string findingsInBrief(const NameCheckResult& check) {
    if (check.findings.empty()) return gbk("未发现读音、用字方面的问题");
    std::string r;
    for (const NameFinding& f : check.findings) {
        if (!r.empty()) r += gbk("；");
        r += findingTag(f.level) + f.explanation;
    }
    return r;
}

std::string nameCheckSection(std::string_view surname, std::string_view givenName) {
    const std::string crlf = "\r\n";
    std::string r = crlf + gbk("-------------------名字体检--------------------") + crlf;
    // checkName returns no findings for text it cannot read, which would look the same as a name
    // without problems, so this case is answered first.
    if (!isCheckableName(surname) || !isCheckableName(givenName)) {
        return r + gbk("姓和名须是一个或多个汉字，未作名字体检。") + crlf;
    }
    const NameCheckResult check = checkName(surname, givenName);
    if (check.findings.empty()) r += gbk("未发现读音、用字方面的问题。") + crlf;
    for (const NameFinding& f : check.findings) r += findingTag(f.level) + f.explanation + crlf;
    r += gbk("护照拼写：") + check.passport + crlf;
    r += gbk("（体检比对的是本程序收录的不雅词、常用词语和名人名单，方言谐音和新出现的说法未必都能"
             "查出。）") +
         crlf;
    return r;
}

const std::string& warnedNameMark() {
    static const std::string mark = gbk("※");
    return mark;
}

const std::string& namesakeMark() {
    static const std::string mark = gbk("◎");
    return mark;
}

}  // namespace tovi
