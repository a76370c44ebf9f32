#pragma once
// What the user hears when the favourites file did not simply open: a damaged file set aside
// (with the names still readable from it offered back), a file that can only be viewed, or one
// that cannot be read now. Shown without holding the window up.
#include <QWidget>

#include "favourites/favourites_store.h"

namespace tovi::ui {

void reportFavouritesOpening(QWidget* parent, FavouritesStore& store,
                             const FavouritesOpening& opening);

// Whether opening is worth trying again later: the file was busy or locked by another copy.
bool favouritesOpeningIsPassing(const FavouritesOpening& opening);

}  // namespace tovi::ui
