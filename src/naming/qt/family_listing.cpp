#include "naming/qt/family_listing.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <utility>

#include "namecheck/name_check_report.h"
#include "naming/qt/verse_listing.h"
#include "platform/gbk.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

Proposal proposalOf(const std::string& surname, const FamilyName& name,
                    const std::vector<SiblingTie>& ties) {
    Proposal p{surname, name.given, name.score, {}, {}};
    if (name.warned) p.marks.push_back(warnedNameMark());
    static const std::string kVersePrefix = gbk("同出一句：");
    for (const SiblingTie& tie : ties) {
        if (tie.kind == TieKind::Verse && tie.text.rfind(kVersePrefix, 0) == 0)
            p.extra = tie.text.substr(kVersePrefix.size());
    }
    return p;
}

}  // namespace

std::vector<Proposal> familyProposals(const std::string& surname, const FamilyResult& result,
                                      std::size_t limit) {
    std::vector<Proposal> out;
    for (std::size_t i = 0; i < result.names.size() && i < limit; ++i)
        out.push_back(proposalOf(surname, result.names[i], result.names[i].ties));
    for (std::size_t i = 0; i < result.pairs.size() && i < limit; ++i) {
        out.push_back(proposalOf(surname, result.pairs[i].first, result.pairs[i].ties));
        out.push_back(proposalOf(surname, result.pairs[i].second, result.pairs[i].ties));
    }
    return out;
}

FamilyListing showFamilyNames(QPlainTextEdit* box, const std::vector<Proposal>& proposals,
                              const FamilyResult& result, std::size_t limit,
                              const QString& heading) {
    FamilyListing listing;
    QString text;
    if (!heading.isEmpty()) text = heading + QLatin1Char('\n');
    TextSpans doubtful, stars, ties;
    const bool pairs = !result.pairs.empty();
    const std::size_t perLine = pairs ? 2 : 1;
    for (std::size_t i = 0; i * perLine < proposals.size() && i < limit; ++i) {
        for (std::size_t k = 0; k < perLine; ++k) {
            const Proposal& p = proposals[i * perLine + k];
            listing.starts.push_back(int(text.size()));
            const QString fullName = fromGbk(p.fullName());
            if (!p.marks.empty()) doubtful.emplace_back(int(text.size()), int(fullName.size()));
            text += fullName;
            if (p.score) text += QStringLiteral(" %1分").arg(*p.score);
            listing.stars.push_back(int(text.size()));
            stars.emplace_back(int(text.size()), 1);
            text += QChar(0x2606);  // ☆
            text += QStringLiteral("  ");
        }
        const QString said = fromGbk(tiesText(pairs ? result.pairs[i].ties : result.names[i].ties));
        ties.emplace_back(int(text.size()), int(said.size()));
        text += said + QLatin1Char('\n');
    }
    if (!text.isEmpty()) text.chop(1);
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    underline.setUnderlineColor(Qt::red);
    QTextCharFormat quiet;
    quiet.setForeground(QColor(150, 150, 150));
    QTextCharFormat soft;
    soft.setForeground(QColor(0x7A, 0x5A, 0x40));
    showMarkedText(box, text, {{&doubtful, &underline}, {&stars, &quiet}, {&ties, &soft}});
    return listing;
}

}  // namespace tovi::ui
