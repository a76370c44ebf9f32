#pragma once
// The naming tab's list of names from the classics: one name per line with its score (when
// scored) and the line of verse it comes from, the name's characters marked in the line.
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "naming/verse_names.h"

namespace tovi::ui {

// The 起名方式 items: the usual lists first, then the verse collections (all, then each).
QStringList namingSourceItems();
// The collection (GBK) of a 起名方式 index above 0: "" for all of them.
std::string collectionOfSource(int index);

// Writes the names into `box`, one per line, and returns where each line starts in its text.
std::vector<int> showVerseNames(QPlainTextEdit* box, const std::string& surname,
                                const std::vector<VerseName>& names, bool scored);

}  // namespace tovi::ui
