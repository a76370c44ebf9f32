#include "naming/proposal_list.h"

#include "namecheck/name_check_report.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

bool isStarred(const std::vector<bool>& starred, std::size_t i) {
    return i < starred.size() && starred[i];
}

std::string joinedMarks(const Proposal& p) {
    std::string marks;
    for (const std::string& mark : p.marks) marks += mark;
    return marks;
}

std::string csvField(std::string utf8) {
    if (!utf8.empty() && (utf8[0] == '=' || utf8[0] == '+' || utf8[0] == '-' || utf8[0] == '@'))
        utf8.insert(0, 1, '\'');
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string proposalListText(const std::vector<Proposal>& proposals,
                             const std::vector<bool>& starred) {
    std::string out;
    bool warned = false, namesake = false;
    for (std::size_t i = 0; i < proposals.size(); ++i) {
        const Proposal& p = proposals[i];
        out += p.fullName() + joinedMarks(p);
        for (const std::string& mark : p.marks) {
            warned |= mark == warnedNameMark();
            namesake |= mark == namesakeMark();
        }
        if (p.score) out += "  " + std::to_string(*p.score) + gbk("分");
        if (isStarred(starred, i)) out += gbk("  ★已收藏");
        if (!p.extra.empty()) out += "  " + p.extra;
        out += "\r\n";
    }
    // What the marks mean, for a list read away from the window.
    if (warned)
        out += warnedNameMark() + gbk("：读音在一些口音里可能引起误会，详见名字体检") + "\r\n";
    if (namesake) out += namesakeMark() + gbk("：与名人同名，详见名字体检") + "\r\n";
    return out;
}

std::string proposalListCsv(const std::vector<Proposal>& proposals,
                            const std::vector<bool>& starred) {
    std::string out = "\xEF\xBB\xBF";
    out += csvField("序号") + "," + csvField("姓名") + "," + csvField("分数") + "," +
           csvField("标记") + "," + csvField("收藏") + "," + csvField("出处") + "\r\n";
    for (std::size_t i = 0; i < proposals.size(); ++i) {
        const Proposal& p = proposals[i];
        out += csvField(std::to_string(i + 1)) + "," + csvField(utf8FromGbkLenient(p.fullName())) +
               "," + csvField(p.score ? std::to_string(*p.score) : std::string()) + "," +
               csvField(utf8FromGbkLenient(joinedMarks(p))) + "," +
               csvField(isStarred(starred, i) ? "★" : "") + "," +
               csvField(utf8FromGbkLenient(p.extra)) + "\r\n";
    }
    return out;
}

}  // namespace tovi
