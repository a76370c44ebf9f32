#pragma once
// Two to four favourites side by side: one row per aspect (score and its parts, elements, the
// characters' meanings, grids, 三才, the name check's findings), one column per name, each scored
// for its own birth data.
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "favourites/favourites_store.h"
#include "scoring/printable.h"
#include "scoring/score_report.h"

namespace tovi {

inline constexpr std::size_t kMinCompared = 2;
inline constexpr std::size_t kMaxCompared = 4;

// The rows for the favourites in their order; empty unless there are two to four of them.
std::vector<ComparisonRow> compareFavourites(const CharacterTables& tables,
                                             const std::vector<Favourite>& favourites);

// The scoring tab's request for a favourite's name and birth data.
ScoreRequest scoreRequestOf(const Favourite& favourite);

// "2002年8月8日 0时（阳历）", with the further choices when made: "2020年闰4月8日 9时30分（阴历，
// 经度87.6，真太阳时，夏令时）", "时辰不详" for the hour (GBK).
std::string favouriteBirthText(const Favourite& favourite);

}  // namespace tovi
