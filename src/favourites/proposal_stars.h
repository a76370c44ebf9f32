#pragma once
// Stars on proposed names: a starred name is kept among the favourites with the birth data its
// list was made for, so that the star shows again wherever that name and birth come up.
#include <optional>
#include <vector>

#include "characters/character_tables.h"
#include "favourites/favourites_store.h"
#include "naming/generate_names.h"
#include "scoring/score_report.h"

namespace tovi {

// The scoring tab's request for a proposed name with the list's birth data.
ScoreRequest scoreRequestOf(const NamingRequest& request, const Proposal& proposal);

// The favourite of a scored name: the name, its birth data and its score.
Favourite favouriteOf(const ScoreRequest& request, int score);

// The favourite that a star on a proposed name keeps, scored for the list's birth data (the
// list's own score when it has one); nullopt when that birth data forms no birth moment.
std::optional<Favourite> favouriteOfProposal(const CharacterTables& tables,
                                             const NamingRequest& request,
                                             const Proposal& proposal);

// One flag per proposal: whether `favourites` keep that name for the list's birth data.
std::vector<bool> starredProposals(const NamingRequest& request,
                                   const std::vector<Proposal>& proposals,
                                   const std::vector<Favourite>& favourites);

}  // namespace tovi
