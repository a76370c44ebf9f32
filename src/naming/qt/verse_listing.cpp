#include "naming/qt/verse_listing.h"

#include <QTextCharFormat>
#include <QTextCursor>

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

std::vector<int> showVerseNames(QPlainTextEdit* box, const std::string& surname,
                                const std::vector<VerseName>& names, bool scored) {
    std::vector<int> starts;
    starts.reserve(names.size());
    QString text;
    // Where, in the text, the marked characters stand: pairs of (position, length).
    std::vector<std::pair<int, int>> marks;
    for (const VerseName& name : names) {
        starts.push_back(int(text.size()));
        text += fromGbk(surname + name.given);
        if (scored) text += QStringLiteral("  %1分").arg(name.score);
        text += QStringLiteral("  ");
        const std::string_view line = verseLine(name);
        const int lineStart = int(text.size());
        const int count = name.given.size() == 4 ? 2 : 1;
        for (int k = 0; k < count; ++k) {
            // Characters before the mark, counted in UTF-16 units as QString counts them.
            const int before = int(fromGbk(line.substr(0, name.at[std::size_t(k)])).size());
            marks.emplace_back(lineStart + before, 1);
        }
        text += fromGbk(line);
        text += QStringLiteral("——");
        if (fromGbk(name.poem->author) != QStringLiteral("佚名"))
            text += fromGbk(name.poem->author);
        text += QStringLiteral("《") + fromGbk(name.poem->title) + QStringLiteral("》（") +
                fromGbk(name.poem->collection) + QStringLiteral("）\n");
    }
    if (!text.isEmpty()) text.chop(1);
    box->setPlainText(text);
    QTextCharFormat marked;
    marked.setForeground(QColor(200, 30, 30));
    marked.setFontWeight(QFont::Bold);
    QTextCursor cursor(box->document());
    for (const auto& [position, length] : marks) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(marked);
    }
    return starts;
}

}  // namespace tovi::ui
