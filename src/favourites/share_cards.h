#pragma once
// Share cards (scoring/share_card.h) of favourites, each scored for the birth data it was kept
// with: one card for one favourite, a shortlist for two to six.
#include <vector>

#include "characters/character_tables.h"
#include "favourites/favourites_store.h"
#include "scoring/share_card.h"

namespace tovi {

// The cards in the favourites' order; a favourite whose birth data no longer forms a birth
// moment is left out.
std::vector<ShareCard> favouriteCards(const CharacterTables& tables,
                                      const std::vector<Favourite>& favourites, bool withBirth);

}  // namespace tovi
