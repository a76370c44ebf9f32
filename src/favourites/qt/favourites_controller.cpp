/*
 * Links the favourites store with the places that show or change it. Signals from the tabs arrive
 * in the toggle methods, which write to the store and then call changed to bring the stars and the
 * open window up to date. No list of favourites is cached here: each check reads the store again
 * through store(), which opens the file when it is first needed.
 */
#include "favourites/qt/favourites_controller.h"

#include <QMessageBox>
#include <algorithm>

#include "favourites/name_comparison.h"
#include "favourites/proposal_stars.h"
#include "favourites/qt/comparison_window.h"
#include "favourites/qt/favourites_opening.h"
#include "favourites/qt/favourites_window.h"
#include "favourites/share_cards.h"
#include "naming/qt/naming_tab.h"
#include "platform/installation.h"
#include "scoring/qt/score_tab.h"

namespace tovi::ui {

FavouritesController::FavouritesController(const CharacterTables& tables, QWidget* window)
    : QObject(window), tables_(tables), mainWindow_(window) {}

// Only the next opening reads the folder, so it has to be set before the favourites are first
// used; a new folder does not move a store already opened.
void FavouritesController::setFolder(const std::string& settingsDirectory) {
    folder_ = settingsDirectory;
}

FavouritesStore& FavouritesController::store() {
    // Without a folder the closed store is handed out: it lists nothing and accepts no change, and
    // the opening is still to come.
    if (opened_ || folder_.empty()) return store_;
    // Set before opening, so that a call arriving meanwhile gets the store as it stands instead of
    // opening it twice.
    opened_ = true;
    // What went wrong, if anything, the user hears once, without being held up; a file another
    // copy holds is tried again at the next use.
    const FavouritesOpening opening = store_.open(fileInDirectory(folder_, kFavouritesFileName));
    reportFavouritesOpening(mainWindow_, store_, opening);
    // Only a busy or locked file clears the flag. After other failures the store stays as it is
    // and the user is not told again at every use.
    if (favouritesOpeningIsPassing(opening)) opened_ = false;
    return store_;
}

FavouritesWindow* FavouritesController::window() {
    if (window_ == nullptr) {
        window_ = new FavouritesWindow(store(), mainWindow_);
        connect(window_, &FavouritesWindow::reportWanted, this,
                &FavouritesController::reportWanted);
        // The change was made in the favourites window itself, so that window is not reloaded.
        connect(window_, &FavouritesWindow::changed, this, [this] { changed(false); });
        connect(window_, &FavouritesWindow::compareWanted, this,
                [this](const std::vector<Favourite>& chosen) {
                    auto* comparison =
                        new ComparisonWindow(compareFavourites(tables_, chosen), window_);
                    // The chosen favourites are captured by value, as the signal's argument is
                    // gone by the time the share button is clicked. The button is added before
                    // show() so that it appears with the window.
                    comparison->offerShareCard([this, chosen](bool withBirth) {
                        return favouriteCards(tables_, chosen, withBirth);
                    });
                    comparison->show();
                });
    }
    return window_;
}

void FavouritesController::showWindow() {
    // A window made just now has read the store already.
    const bool made = window_ == nullptr;
    // Whether the window existed has to be noted before this call, which creates it when missing.
    FavouritesWindow* shown = window();
    if (!made) shown->reload();
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void FavouritesController::attachNaming(NamingTab* naming) {
    naming_ = naming;
    // The naming tab asks through this function, and each call compares its proposals with the
    // store's present entries.
    naming->starredOf = [this](const NamingRequest& request, const std::vector<Proposal>& shown) {
        return starredProposals(request, shown, store().all());
    };
    connect(naming, &NamingTab::starToggled, this, &FavouritesController::toggleProposal);
}

void FavouritesController::attachScoring(ScoreTab* score) {
    score_ = score;
    connect(score, &ScoreTab::starClicked, this, &FavouritesController::toggleScored);
    connect(score, &ScoreTab::nameScored, this, &FavouritesController::showScoredStar);
}

void FavouritesController::toggleScored() {
    const Favourite f = favouriteOf(score_->scored(), score_->scoredScore());
    // Empty name parts mean there is no scored name to keep.
    if (f.surname.empty() || f.givenName.empty()) return;
    // The button toggles, as the stars of the proposed names do: a kept name is let go.
    FavouritesStore& kept = store();
    bool wasKept = false;
    bool saved = true;
    // all() returns a separate vector, so removing entries does not disturb the loop.
    for (const Favourite& entry : kept.all()) {
        if (!entry.sameEntry(f)) continue;
        wasKept = true;
        // Every matching entry is tried even after a failure, and one failure is enough to leave
        // saved false.
        saved &= kept.remove(entry.id);
    }
    if (!wasKept) saved = kept.add(f).has_value();
    if (!saved) {
        QMessageBox::warning(mainWindow_, QStringLiteral("收藏夹"),
                             wasKept
                                 ? QStringLiteral("收藏夹打不开或不能写入，这次修改没有保存上。")
                                 : QStringLiteral("收藏夹打不开或不能写入，这个名字没有收藏上。"));
    }
    // Runs after a failure too, so the star goes back to what the store really holds.
    changed();
}

void FavouritesController::toggleProposal(int index) {
    if (index < 0 || index >= int(naming_->proposals().size())) return;
    auto entry = favouriteOfProposal(tables_, naming_->shownRequest(),
                                     naming_->proposals()[std::size_t(index)]);
    // One of a pair of twins is kept with the link to the other.
    if (entry) entry->twinGiven = naming_->twinOf(index);
    if (!entry) {
        QMessageBox::information(mainWindow_, QStringLiteral("收藏夹"),
                                 QStringLiteral("出生日期有误，收藏的名字要带着正确的出生日期。"));
        return;
    }
    FavouritesStore& kept = store();
    bool saved = true;
    // The star the user sees decides the direction. If its entry has already gone from the store,
    // nothing is removed, no warning appears, and the refresh below clears the star.
    if (naming_->isStarred(index)) {
        for (const Favourite& f : kept.all()) {
            if (f.sameEntry(*entry)) saved &= kept.remove(f.id);
        }
    } else {
        saved = kept.add(*entry).has_value();
    }
    if (!saved) {
        QMessageBox::warning(mainWindow_, QStringLiteral("收藏夹"),
                             QStringLiteral("收藏夹打不开或不能写入，这次修改没有保存上。"));
    }
    changed();
}

// Entries are matched by name and birth data, so a kept name stays starred when its stored score
// differs. A store that is not open lists nothing and leaves the star empty.
void FavouritesController::showScoredStar() {
    const Favourite scored = favouriteOf(score_->scored(), score_->scoredScore());
    const auto all = store().all();
    score_->showStarred(std::any_of(all.begin(), all.end(),
                                    [&](const Favourite& f) { return f.sameEntry(scored); }));
}

void FavouritesController::changed(bool reloadWindow) {
    // A hidden window can wait, because showWindow reloads it before showing it.
    if (reloadWindow && window_ != nullptr && window_->isVisible()) window_->reload();
    if (naming_ != nullptr) naming_->refreshStars();
    // A disabled star is left alone; the null checks cover tabs that have not been attached yet.
    if (score_ != nullptr && score_->star->isEnabled()) showScoredStar();
}

}  // namespace tovi::ui
