#pragma once
// The naming tab's names for the whole family: one line per name beside the elder child, or per
// pair of twins, each name with its score (when scored) and star, then how the names pair.
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "naming/proposals.h"
#include "naming/sibling_names.h"

namespace tovi::ui {

// Where each proposal stands in the box's text: its start and its star.
struct FamilyListing {
    std::vector<int> starts, stars;
};

// The proposals of a result: one per name, or two per pair (first, second), at most `limit`
// lines. A name that pairs by a line of verse carries the line with its source as its extra.
std::vector<Proposal> familyProposals(const std::string& surname, const FamilyResult& result,
                                      std::size_t limit);

// Writes the result's first `limit` lines into `box`, `heading` (when given) above them; a
// doubtful name is underlined as in the usual list and the stars start grey.
FamilyListing showFamilyNames(QPlainTextEdit* box, const std::vector<Proposal>& proposals,
                              const FamilyResult& result, std::size_t limit,
                              const QString& heading = QString());

}  // namespace tovi::ui
