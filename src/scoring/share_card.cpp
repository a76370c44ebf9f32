#include "scoring/share_card.h"

#include "characters/pinyin.h"
#include "namecheck/name_check_report.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string givenPinyin(std::string_view given) {
    std::string out;
    for (std::size_t at = 0; at < given.size();) {
        const std::size_t length = std::max<std::size_t>(1, charLengthAt(given, at));
        const std::string syllable = pinyinOf(given.substr(at, length), 1);
        if (!syllable.empty()) {
            if (!out.empty()) out += ' ';
            out += syllable;
        }
        at += length;
    }
    return out;
}

std::string birthText(const ScoreRequest& r) {
    std::string out = gbk(r.lunar ? "农历" : "公历") + r.yearText + gbk("年");
    if (r.lunar && r.leap) out += gbk("闰");
    out += r.monthText + gbk("月") + r.dayText + gbk("日");
    if (r.hourUnknown) return out + gbk(" 时辰不详");
    out += ' ';
    out += r.hourText;
    if (!r.minuteText.empty() && r.minuteText != "0") return out + ":" + r.minuteText;
    return out + gbk("点");
}

}  // namespace

ShareCard shareCardOf(const ScoreSummary& s, const ScoreRequest& request, bool withBirth) {
    ShareCard card;
    card.fullName = request.surname + request.givenName;
    const std::string surname = surnamePinyin(request.surname);
    const std::string given = givenPinyin(request.givenName);
    card.pinyin = surname.empty() ? given : given.empty() ? surname : surname + " " + given;
    for (const CharacterElement& c : s.given) {
        if (!c.meaning.empty()) card.meanings.emplace_back(c.character, c.meaning);
    }
    card.verse = s.verse;
    card.score = s.parts.score;
    card.band = s.band;
    for (const ScorePart& part : s.scoreParts)
        card.parts.emplace_back(part.label,
                                formatPoints(part.points()) + "/" + formatPoints(part.maximum()));
    card.parts.emplace_back(gbk("基础分"), "8");
    card.verdict = nameCheckText(s);
    card.checkPassed = s.check && !s.check->blocked() && !s.check->warned();
    if (withBirth) card.birth = birthText(request);
    return card;
}

std::string shareCardText(const ShareCard& c) {
    std::string out = c.fullName + "\xA3\xA8" + c.pinyin + "\xA3\xA9\n";  // （ ）
    out += gbk("评分：") + std::to_string(c.score) + gbk("分（") + c.band + gbk("）\n");
    if (!c.meanings.empty()) {
        out += gbk("寓意：");
        for (std::size_t i = 0; i < c.meanings.size(); ++i) {
            if (i > 0) out += gbk("；");
            out += c.meanings[i].first + gbk("——") + c.meanings[i].second;
        }
        out += '\n';
    }
    if (!c.verse.empty()) out += gbk("出处：") + c.verse + '\n';
    out += gbk("各项：");
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        if (i > 0) out += gbk("，");
        out += c.parts[i].first + " " + c.parts[i].second;
    }
    out += '\n';
    out += gbk("名字体检：") + c.verdict + '\n';
    if (!c.birth.empty()) out += gbk("出生：") + c.birth + '\n';
    return out;
}

std::string shortlistText(const std::vector<ShareCard>& cards) {
    std::string out = gbk("候选名字（") + std::to_string(cards.size()) + gbk("个）\n");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        out += '\n';
        out += std::to_string(i + 1) + ". " + shareCardText(cards[i]);
    }
    return out;
}

}  // namespace tovi
