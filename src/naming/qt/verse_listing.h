#pragma once
// The naming tab's names from the classics: the 起名方式 choice, and the list that shows one name
// per line with its score (when scored), the line of verse it comes from with the name's
// characters marked, and the line's collection, poet and title.
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCharFormat>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "naming/proposals.h"
#include "naming/verse_names.h"

namespace tovi::ui {

// The 起名方式 items: the usual lists first, then the verse collections (all, then each).
QStringList namingSourceItems();
// The collection (GBK) of a 起名方式 index above 0: "" for all of them.
std::string collectionOfSource(int index);

// Places in a list's text: the start and length of each.
using TextSpans = std::vector<std::pair<int, int>>;

// Puts `text` into `box` from the box's plain format, so that nothing of the place last clicked
// (an underlined name, a gold star) carries over, then lays each format over its spans.
void showMarkedText(
    QPlainTextEdit* box, const QString& text,
    std::initializer_list<std::pair<const TextSpans*, const QTextCharFormat*>> marks);

// Where each proposal stands in the box's text: the start of its line and its star.
struct VerseListing {
    std::vector<int> starts, stars;
};

// Writes the proposals, one per line, into `box`: the full name, its score when scored, a hollow
// grey star, the found name's line and its source. `names[i]` is the name of `proposals[i]`. A
// doubtful name is underlined as in the usual list. A `heading`, when given, is the first line.
VerseListing showVerseNames(QPlainTextEdit* box, const std::vector<Proposal>& proposals,
                            const std::vector<VerseName>& names,
                            const QString& heading = QString());

}  // namespace tovi::ui
