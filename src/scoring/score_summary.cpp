/*
 * Turns one scoring into a ScoreSummary, and the summary into GBK text. summarizeScore scores the
 * name against the favourable elements of the chosen method, runs the name check if both names
 * allow it, and weighs the scores lowered by its findings into checkedScore, while parts keeps the
 * raw ones. A blocked check replaces the band whatever the number. The text functions just read
 * the finished summary; verse and versePoem, which summarizeScore leaves unset, must be filled in
 * before scoreSummaryText is called.
 */
#include "scoring/score_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/name_meanings.h"
#include "chart/birth_input.h"
#include "chart/hidden_stems.h"
#include "namecheck/name_check_report.h"
#include "platform/gbk.h"
#include "scoring/numerology.h"

namespace tovi {
namespace {

// The favourable text may name several elements, and holding this one is enough. An empty element,
// as for a character the table lacks, does not count as favourable.
bool isFavourable(std::string_view favourable, std::string_view element) {
    return !element.empty() && containsGbk(favourable, element);
}

// "天格生人格" and the like, GBK.
std::string relationText(std::string_view from, std::string_view to, ElementRelation r) {
    // The acting side is named first whichever grid it is: 天格 GeneratedBy 人格 becomes "人格生天格".
    const std::string a(from), b(to);
    switch (r) {
        case ElementRelation::Same:
            return a + b + gbk("比和");
        case ElementRelation::Generates:
            return a + gbk("生") + b;
        case ElementRelation::GeneratedBy:
            return b + gbk("生") + a;
        case ElementRelation::Overcomes:
            return a + gbk("克") + b;
        case ElementRelation::OvercomeBy:
            return b + gbk("克") + a;
        case ElementRelation::None:
            break;
    }
    // Reached for None, when at least one of the two grids has no usable element.
    return a + b + gbk("无生克（缺五行）");
}

// Kind and level must both match exactly: a Block finding does not answer a question about Warn,
// so callers ask for each level in turn, the gravest first.
bool hasFinding(const NameCheckResult& check, std::string_view kind, CheckLevel level) {
    for (const NameFinding& f : check.findings) {
        if (f.kind == kind && f.level == level) return true;
    }
    return false;
}

}  // namespace

// The findings set ceilings rather than subtract points: with a sound Warn 90 becomes 50, while 40
// stays 40. The gravest finding decides, so a Warn and a tones Note together give at most 50, not
// a double cut.
int soundAfterCheck(int sound, const NameCheckResult& check) {
    if (hasFinding(check, "sound", CheckLevel::Block)) return 0;
    if (hasFinding(check, "sound", CheckLevel::Warn)) return std::min(sound, 50);
    if (hasFinding(check, "tones", CheckLevel::Note)) return std::min(sound, 80);
    return sound;
}

int meaningAfterCheck(int meaning, const NameCheckResult& check) {
    if (hasFinding(check, "character", CheckLevel::Block)) return 0;
    // A blocked sound also caps the meaning at 50, besides bringing the sound score itself to 0.
    if (hasFinding(check, "sound", CheckLevel::Block)) return std::min(meaning, 50);
    return meaning;
}

std::string blockedBand() {
    return gbk("不宜取用");
}

std::string blockedVerdictText(const ScoreSummary& s) {
    // Empty for a name that is not blocked, so a caller can test the text itself.
    if (!s.blocked || !s.check) return {};
    std::string reasons;
    for (const NameFinding& f : s.check->findings) {
        // Lesser findings are left out, as they are not the reason for the refusal.
        if (f.level != CheckLevel::Block) continue;
        if (!reasons.empty()) reasons += gbk("；");
        reasons += f.explanation;
    }
    return gbk("名字体检不通过：") + reasons + gbk("（不宜取用）");
}

std::string formatPoints(double value) {
    char buffer[32];
    // std::round takes halves away from zero, so 7.125 shows as 7.13 whatever printf does with
    // exact halves.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100) / 100);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    // The decimal point stops the loop above, so 60.00 becomes "60." and then "60", never "6";
    // 12.50 becomes "12.5".
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string scoreBand(int score) {
    // Tested from the top down, so each limit belongs to the higher band: 90 is 很合, 89 is 合 and 59
    // is 不合.
    if (score >= 100) return gbk("十全十美");
    if (score >= 90) return gbk("很合");
    if (score >= 80) return gbk("合");
    if (score >= 60) return gbk("一般");
    return gbk("不合");
}

ElementRelation relationOf(std::string_view a, std::string_view b) {
    // An element without a controlling one is not among the five. Without this test two empty
    // texts would compare equal and pass for Same.
    if (controllingElement(a).empty() || controllingElement(b).empty())
        return ElementRelation::None;
    if (a == b) return ElementRelation::Same;
    // The result is read from a to b: for 木 and 火 it is Generates, with the arguments swapped
    // GeneratedBy.
    if (generatingElement(b) == a) return ElementRelation::Generates;
    if (generatingElement(a) == b) return ElementRelation::GeneratedBy;
    if (controllingElement(b) == a) return ElementRelation::Overcomes;
    // Of the five possible relations between known elements this is the one left over.
    return ElementRelation::OvercomeBy;
}

ScoreSummary summarizeScore(const CharacterTables& t, std::string_view surname,
                            std::string_view given, const BirthChart& chart,
                            FavourableMethod method) {
    ScoreSummary s;
    // The same text feeds the score and the favourable mark of each character below, so the two
    // cannot disagree about the school.
    const std::string used = favourableBy(chart, method);
    s.parts = scoreName(t, surname, given, used);
    s.schools = schoolReadings(chart);
    s.methodLine = favourableMethodLine(chart, method);
    const std::array<PillarGods, 4> gods = pillarGodsOf(chart);
    for (int i = 0; i < 4; ++i) {
        // Pillars that are not known are skipped, so the list can be shorter than four; i still
        // tells pillarGodsLine the pillar's true position.
        if (gods[std::size_t(i)].known)
            s.pillarGods.push_back(pillarGodsLine(chart, gods[std::size_t(i)], i));
    }
    // Both names must be checkable. Otherwise check stays empty, the name cannot be blocked, and
    // nameCheckText says that no check was made.
    if (isCheckableName(surname) && isCheckableName(given)) s.check = checkName(surname, given);
    // The parts as shown: sound and meaning after the check's findings.
    NameScoreParts p = s.parts;
    // p is a copy: the raw scores stay in s.parts, so that scoreSummaryText can show the total
    // before the check as well.
    if (s.check) {
        p.soundScore = soundAfterCheck(p.soundScore, *s.check);
        p.meaningScore = meaningAfterCheck(p.meaningScore, *s.check);
        // A character unfit for a name earns nothing as a lucky one either.
        if (hasFinding(*s.check, "character", CheckLevel::Block)) p.bonusScore = 0;
    }
    s.checkedScore = weightedScore(p);
    s.blocked = s.check && s.check->blocked();
    s.band = s.blocked ? blockedBand() : scoreBand(s.checkedScore);
    // Holds the lowered scores from p. checkedScore comes from weightedScore and not from this
    // table, so changing a weight here leaves the total as it was.
    s.scoreParts = {
        {gbk("五行配合"), p.elementFit, 0.6},   {gbk("读音"), p.soundScore, 0.15},
        {gbk("字义"), p.meaningScore, 0.1},     {gbk("吉祥用字"), p.bonusScore, 0.05},
        {gbk("人格数理"), p.personScore, 0.03}, {gbk("地格数理"), p.earthScore, 0.01},
        {gbk("总格数理"), p.totalScore, 0.04},  {gbk("外格数理"), p.outerScore, 0.01},
    };
    // Advances by whole GBK characters, since a fixed byte step could split one.
    for (std::size_t at = 0; at < given.size(); at += charLengthAt(given, at)) {
        std::string character(given.substr(at, charLengthAt(given, at)));
        // A separate copy goes to the lookup, so character stays exactly as it stands in the name.
        std::string lookup = character;
        const std::string element = elementOfChar(t, lookup);
        const std::string meaning(nameMeaning(character));
        s.given.push_back({character, element, isFavourable(used, element), meaning});
    }
    const auto& elements = elementChars();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Counts are stored in the order of elementChars(), which chartElementsText relies on to
        // pair them with their names.
        s.elementCounts[i] = countElement(chart.elementText, elements[i]);
        if (s.elementCounts[i] == 0) s.lacking.push_back(elements[i]);
    }
    s.threeTalents = {gridElement(p.grids.heaven), gridElement(p.grids.person),
                      gridElement(p.grids.earth)};
    // Two neighbouring pairs are compared, heaven with person and person with earth; heaven and
    // earth are not compared directly.
    s.talentRelations = {relationOf(s.threeTalents[0], s.threeTalents[1]),
                         relationOf(s.threeTalents[1], s.threeTalents[2])};
    s.talentRelationTexts = {relationText(gbk("天格"), gbk("人格"), s.talentRelations[0]),
                             relationText(gbk("人格"), gbk("地格"), s.talentRelations[1])};
    s.popularity = namePopularity(surname, given);
    return s;
}

std::optional<ScoreSummary> summarizeScore(const CharacterTables& t, const ScoreRequest& request) {
    // Gives nothing in the cases where buildScoreReport has no score either: an empty name or
    // birth texts that form no moment. Otherwise both use the same chart and method, so
    // parts.score is the total the report prints.
    if (request.surname.empty() || request.givenName.empty()) return std::nullopt;
    const BirthReading reading = readBirthTexts(birthTextsOf(request));
    if (!reading.input) return std::nullopt;
    return summarizeScore(t, request.surname, request.givenName, computeBirthChart(*reading.input),
                          reading.input->method);
}

std::string givenElementsText(const ScoreSummary& s) {
    std::string r;
    for (std::size_t i = 0; i < s.given.size(); ++i) {
        const CharacterElement& c = s.given[i];
        if (i > 0) r += gbk("；");
        // An empty element is shown as a question mark with the note that the character is not in
        // the table; it then also reads as not favourable.
        r += c.character + gbk("属") + (c.element.empty() ? gbk("？（字表无此字）") : c.element);
        r += c.favourable ? gbk("，合喜用神") : gbk("，不合喜用神");
    }
    return r;
}

std::string chartElementsText(const ScoreSummary& s) {
    std::string r;
    const auto& elements = elementChars();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) r += " ";
        // An element with count 0 is still listed here and is named again after 缺 below.
        r += elements[i] + std::to_string(s.elementCounts[i]);
    }
    if (s.lacking.empty()) return r + gbk("，五行俱全");
    r += gbk("，缺");
    for (const auto& e : s.lacking) r += e;
    return r;
}

std::string threeTalentsText(const ScoreSummary& s) {
    auto talent = [](const std::string& e) { return e.empty() ? gbk("？") : e; };
    return gbk("天格") + talent(s.threeTalents[0]) + gbk("、人格") + talent(s.threeTalents[1]) +
           gbk("、地格") + talent(s.threeTalents[2]) + gbk("；") + s.talentRelationTexts[0] +
           gbk("，") + s.talentRelationTexts[1];
}

std::string givenMeaningsText(const ScoreSummary& s) {
    std::string r;
    for (const CharacterElement& c : s.given) {
        if (c.meaning.empty()) continue;
        // Tests the text so far rather than an index, because characters without a meaning are
        // skipped and must leave no stray separator.
        if (!r.empty()) r += gbk("；");
        r += c.character + gbk("——") + c.meaning;
    }
    return r;
}

std::string nameCheckText(const ScoreSummary& s) {
    return s.check ? findingsInBrief(*s.check) : gbk("姓和名须是汉字，未作名字体检");
}

std::string scoreSummaryText(const ScoreSummary& s) {
    const std::string crlf = "\r\n";
    std::string r;
    // A blocked name: the warning comes first, and the number only after it.
    if (s.blocked) r += blockedVerdictText(s) + crlf;
    r += gbk("-------------------评分摘要--------------------") + crlf;
    if (s.blocked) {
        // The number here is the raw score from before the check, worded as reference only.
        r += gbk("总评分：") + s.band + gbk("（名字体检不通过，不论分数；按评分规则算得") +
             std::to_string(s.parts.score) + gbk("分，仅供参考）") + crlf;
    } else if (s.checkedScore != s.parts.score) {
        // Shown when the check cost points: with 88 before and 80 after, 80 leads with its own
        // band and 88 follows in the brackets.
        r += gbk("总评分：") + std::to_string(s.checkedScore) + gbk("分（") + s.band +
             gbk("；名字体检扣分前为") + std::to_string(s.parts.score) +
             gbk("分，分数档次见使用说明“分数怎么看”）") + crlf;
    } else {
        r += gbk("总评分：") + std::to_string(s.parts.score) + gbk("分（") + s.band +
             gbk("，分数档次见使用说明“分数怎么看”）") + crlf;
    }
    r += gbk("各项得分：");
    for (std::size_t i = 0; i < s.scoreParts.size(); ++i) {
        const ScorePart& part = s.scoreParts[i];
        if (i > 0) r += gbk("，");
        r += part.label + " " + formatPoints(part.points()) + "/" + formatPoints(part.maximum());
    }
    r += gbk("，基础分 8") + crlf;
    const std::string favourable = s.parts.favourable.empty() ? gbk("无") : s.parts.favourable;
    r += gbk("名字用字（八字喜用神：") + favourable + gbk("）：") + givenElementsText(s) + crlf;
    const std::string meanings = givenMeaningsText(s);
    if (!meanings.empty()) r += gbk("名字寓意：") + meanings + crlf;
    if (!s.verse.empty()) r += gbk("名字出处：") + s.verse + crlf;
    // The poem is quoted only along with its verse. No line break is added after it, so versePoem
    // must end with its own.
    if (!s.verse.empty() && !s.versePoem.empty()) r += gbk("原诗：") + crlf + s.versePoem;
    r += gbk("八字五行：") + chartElementsText(s) + crlf;
    if (!s.schools.empty()) {
        r += gbk("各家喜用神：");
        for (std::size_t i = 0; i < s.schools.size(); ++i) {
            if (i > 0) r += gbk("；");
            r += s.schools[i].school + " " + s.schools[i].favourable + gbk("（") +
                 s.schools[i].reason + gbk("）");
        }
        // The method line stands inside this block, so without any school readings it is left out
        // too.
        r += crlf + s.methodLine + gbk("（评分按此）") + crlf;
    }
    if (!s.pillarGods.empty()) {
        r += gbk("藏干与十神：");
        for (std::size_t i = 0; i < s.pillarGods.size(); ++i) {
            if (i > 0) r += gbk("；");
            r += s.pillarGods[i];
        }
        r += crlf;
    }
    r += gbk("三才：") + threeTalentsText(s) + crlf;
    r += gbk("名字体检：") + nameCheckText(s) + crlf;
    if (s.popularity.known()) r += gbk("名字热度：") + popularityText(s.popularity) + crlf;
    r += crlf;
    return r;
}

}  // namespace tovi
