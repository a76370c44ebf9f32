#pragma once
// The further filters (name_filters.h) on names from the classics: they choose among the found
// names, since a verse's characters cannot be swapped for others.
#include <string_view>
#include <vector>

#include "naming/name_filters.h"
#include "naming/verse_names.h"

namespace tovi {

inline void keepFiltered(std::vector<VerseName>& names, std::string_view surname,
                         const NameFilters& filters) {
    std::erase_if(
        names, [&](const VerseName& name) { return !passesFilters(surname, name.given, filters); });
}

}  // namespace tovi
