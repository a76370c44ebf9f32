#pragma once
// The favourites window: the names a family keeps, each with its score, birth data, a mark from
// each parent and a note, which are saved as soon as they change; export to and import from CSV.
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include "naming/favourites_store.h"

namespace tovi::ui {

class FavouritesWindow : public QDialog {
    Q_OBJECT
  public:
    FavouritesWindow(FavouritesStore& store, QWidget* parent = nullptr);

    enum Column { Name, Score, Birth, Meaning, Father, Mother, Note, ColumnCount };

    QTableWidget* table;
    QPushButton* openReport;
    QPushButton* removeEntry;
    QPushButton* compare;
    QPushButton* exportCsv;
    QPushButton* importCsv;

    // Fills the table from the store.
    void reload();
    // The favourite of a table row (rows follow the store's order).
    const Favourite& favouriteAt(int row) const { return shown_[std::size_t(row)]; }

    // Writes or reads a CSV file; the message to show (empty after an export that worked).
    QString exportTo(const QString& path);
    QString importFrom(const QString& path);

    // The favourites of the selected rows, in table order.
    std::vector<Favourite> selected() const;

  signals:
    void reportWanted(const tovi::Favourite& favourite);
    // Two to four favourites to set side by side.
    void compareWanted(const std::vector<tovi::Favourite>& favourites);
    // Favourites were removed or imported here.
    void changed();

  private:
    void onItemChanged(QTableWidgetItem* item);

    FavouritesStore& store_;
    std::vector<Favourite> shown_;
    bool filling_ = false;
};

}  // namespace tovi::ui
