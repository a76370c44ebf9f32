#include "naming/qt/verse_listing.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <utility>

#include "naming/verse_corpus.h"
#include "platform/gbk.h"
#include "ui/controls.h"

namespace tovi::ui {

QStringList namingSourceItems() {
    QStringList items = {QStringLiteral("常规起名"), QStringLiteral("诗词起名")};
    for (const auto& collection : verseCollections())
        items << QStringLiteral("诗词·") + fromGbk(collection);
    return items;
}

std::string collectionOfSource(int index) {
    const auto& all = verseCollections();
    return index >= 2 && index - 2 < int(all.size()) ? all[std::size_t(index - 2)] : std::string();
}

void showMarkedText(
    QPlainTextEdit* box, const QString& text,
    std::initializer_list<std::pair<const TextSpans*, const QTextCharFormat*>> marks) {
    box->setCurrentCharFormat(QTextCharFormat());
    box->setPlainText(text);
    QTextCursor cursor(box->document());
    cursor.beginEditBlock();
    for (const auto& [spans, format] : marks) {
        for (const auto& [position, length] : *spans) {
            cursor.setPosition(position);
            cursor.setPosition(position + length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(*format);
        }
    }
    cursor.endEditBlock();
}

VerseListing showVerseNames(QPlainTextEdit* box, const std::vector<Proposal>& proposals,
                            const std::vector<VerseName>& names, const QString& heading) {
    VerseListing listing;
    listing.starts.reserve(proposals.size());
    listing.stars.reserve(proposals.size());
    QString text;
    if (!heading.isEmpty()) text = heading + QLatin1Char('\n');
    // Spans of the text to format: (position, length); the name's characters in its line, and
    // the doubtful names.
    TextSpans marked, doubtful, stars;
    for (std::size_t i = 0; i < proposals.size() && i < names.size(); ++i) {
        const Proposal& p = proposals[i];
        const VerseName& name = names[i];
        listing.starts.push_back(int(text.size()));
        const QString fullName = fromGbk(p.fullName());
        if (!p.marks.empty()) doubtful.emplace_back(int(text.size()), int(fullName.size()));
        text += fullName;
        if (p.score) text += QStringLiteral("  %1分").arg(*p.score);
        listing.stars.push_back(int(text.size()));
        stars.emplace_back(int(text.size()), 1);
        text += QChar(0x2606);  // ☆
        text += QStringLiteral("  ");
        const std::string_view line = verseLine(name);
        const int lineStart = int(text.size());
        const std::size_t count = name.given.size() / 2;
        for (std::size_t k = 0; k < count && k < name.at.size(); ++k) {
            // The characters before the mark, counted in UTF-16 units as QString counts them.
            const int before = int(fromGbk(line.substr(0, name.at[k])).size());
            marked.emplace_back(lineStart + before, 1);
        }
        text += fromGbk(line) + QStringLiteral("  ") + fromGbk(verseSource(*name.poem)) +
                QLatin1Char('\n');
    }
    if (!text.isEmpty()) text.chop(1);
    QTextCharFormat mark;
    mark.setForeground(QColor(200, 30, 30));
    mark.setFontWeight(QFont::Bold);
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    underline.setUnderlineColor(Qt::red);
    QTextCharFormat quiet;
    quiet.setForeground(QColor(150, 150, 150));
    showMarkedText(box, text, {{&marked, &mark}, {&doubtful, &underline}, {&stars, &quiet}});
    return listing;
}

}  // namespace tovi::ui
