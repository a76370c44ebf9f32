#pragma once
// The favourites as the main window offers them: the store beside config.ini, opened on first
// use; the favourites window, made on first use; the stars of the naming tab's proposed names
// and of the scoring tab's name, which keep or let go a name; and every place that shows the
// favourites kept up to date when they change. The main window creates it and connects it.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>

#include "characters/character_tables.h"
#include "favourites/favourites_store.h"

namespace tovi::ui {

class FavouritesWindow;
class NamingTab;
class ScoreTab;

class FavouritesController : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: the parent of the favourites window and of the messages.
    FavouritesController(const CharacterTables& tables, QWidget* window);

    // The folder of config.ini, which holds the favourites file; the store opens on first use
    // once it is known.
    void setFolder(const std::string& settingsDirectory);
    // The favourites, opened on first use; the user hears of a file that did not simply open.
    FavouritesStore& store();
    // The favourites window, made on first use.
    FavouritesWindow* window();
    // Shows the favourites window in front, read from the store again.
    void showWindow();

    // The stars of the naming tab's proposed names.
    void attachNaming(NamingTab* naming);
    // The star of the scoring tab's scored name.
    void attachScoring(ScoreTab* score);

  signals:
    // The favourites window asks for a favourite's report.
    void reportWanted(const tovi::Favourite& favourite);

  private:
    void toggleScored();
    void toggleProposal(int index);
    // The scoring tab's star: filled when the favourites keep the name scored there.
    void showScoredStar();
    // Shows the favourites as they now are in every place that shows them (the favourites window
    // too, unless the change came from there).
    void changed(bool reloadWindow = true);

    const CharacterTables& tables_;
    QWidget* mainWindow_;
    NamingTab* naming_ = nullptr;
    ScoreTab* score_ = nullptr;
    std::string folder_;
    FavouritesStore store_;
    bool opened_ = false;
    QPointer<FavouritesWindow> window_;
};

}  // namespace tovi::ui
