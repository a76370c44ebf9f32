#pragma once
// What a share card says about a scored name, for sending to the family on a phone: the full name
// with its pinyin, what each given character means, the line of verse it comes from, the score
// with its band and parts, the whole-name check's verdict and, only when asked for, the birth
// data (it identifies the child). The picture itself is drawn by scoring/qt/share_card_image.h;
// the same contents as plain text go to the clipboard for a chat ("复制文字").
#include <string>
#include <utility>
#include <vector>

#include "scoring/score_report.h"
#include "scoring/score_summary.h"

namespace tovi {

// Texts are GBK.
struct ShareCard {
    std::string fullName;
    std::string pinyin;  // one syllable per character, with tone marks: "wáng zǐ hán"
    std::vector<std::pair<std::string, std::string>> meanings;  // given character, its meaning
    std::string verse;  // the line with its source, or empty
    int score = 0;
    std::string band;                                        // such as "很合"
    std::vector<std::pair<std::string, std::string>> parts;  // label, "38.4/40"
    std::string verdict;                                     // the 名字体检 findings in brief
    bool checkPassed = false;  // the check found nothing to warn about
    std::string birth;         // "阳历2024年3月5日 8时", or empty when not asked for
};

// The card of a summary made for `request` (the same birth moment). `withBirth` adds the birth
// data; it is off unless the family asks for it.
ShareCard shareCardOf(const ScoreSummary& summary, const ScoreRequest& request, bool withBirth);

// The card as plain text for a chat (GBK, LF line breaks).
std::string shareCardText(const ShareCard& card);

// A shortlist of cards as plain text: one block per name, best score first as given.
std::string shortlistText(const std::vector<ShareCard>& cards);

// How many names a shortlist card holds.
inline constexpr std::size_t kShortlistMin = 2, kShortlistMax = 6;

}  // namespace tovi
