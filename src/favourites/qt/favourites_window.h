#pragma once
// The favourites window: the names a family keeps, each with its score, birth data, what its
// characters mean, a mark from each parent and a note, which are saved as soon as they change;
// export to and import from CSV. The table reads its cells from the favourites as it paints them,
// so that a long list opens without building a widget item per cell.
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "favourites/favourites_store.h"

namespace tovi::ui {

class FavouritesModel;

// A window of its own beside the main window (not kept above it), remembered in size and place.
class FavouritesWindow : public QDialog {
    Q_OBJECT
  public:
    FavouritesWindow(FavouritesStore& store, QWidget* parent = nullptr);

    enum Column { Name, Score, Birth, Meaning, Father, Mother, Note, Popularity, ColumnCount };

    QTableView* table;
    FavouritesModel* model;
    QPushButton* openReport;
    QPushButton* removeEntry;
    QPushButton* undoRemove;  // puts back the favourites removed last
    QPushButton* compare;
    QPushButton* shareCard;  // "生成分享图" of one to six selected names
    QPushButton* exportCsv;
    QPushButton* importCsv;

    // Reads the favourites from the store again.
    void reload();
    int rowCount() const;
    // The favourite of a table row (rows follow the store's order), read from the store; the
    // row's own texts, without its birth data, when the store no longer holds it.
    Favourite favouriteAt(int row) const;
    // The text a cell shows (an empty text for the parents' marks).
    QString cellText(int row, Column column) const;

    // Writes a CSV file; the message to show (empty after an export that worked).
    QString exportTo(const QString& path);
    // Imports a CSV file on a worker thread with a progress bar that can cancel it; at the end
    // the table is read again, importFinished carries the summary and a message box shows it.
    // False when an import is already running.
    bool startImport(const QString& path);

    // The favourites of the selected rows, in table order.
    std::vector<Favourite> selected() const;
    // Removes the selected favourites once the user confirms; they can be put back with
    // undoRemove until the next removal.
    void removeSelected();
    // Puts back the favourites removed last; false when the store refused them.
    bool restoreRemoved();

  signals:
    void reportWanted(const tovi::Favourite& favourite);
    // Two to four favourites to set side by side.
    void compareWanted(const std::vector<tovi::Favourite>& favourites);
    // Favourites were removed or imported here.
    void changed();
    // An import has ended: what it did, or why nothing was imported.
    void importFinished(const QString& message);

  public:
    ~FavouritesWindow() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void endImport(const QString& message);

    FavouritesStore& store_;
    std::vector<Favourite> removed_;  // the favourites removed last, for undoRemove
    std::shared_ptr<std::atomic_bool> importCancelled_;
    std::thread import_;
};

// The favourites as table rows: the name, score, birth data and meanings to read, the parents'
// marks to tick and the note to edit, each change written to the store at once.
class FavouritesModel : public QAbstractTableModel {
  public:
    FavouritesModel(FavouritesStore& store, QObject* parent);

    // What a row shows, and the id that finds its favourite in the store: about a third of the
    // favourite's own size, so that a long list takes little memory.
    struct Row {
        std::int64_t id = 0;
        std::string name;   // the whole name (GBK)
        std::string birth;  // the birth data as the table shows it (GBK)
        std::string note;
        std::string twin;  // the other twin's given name when kept as one of a pair (GBK)
        int score = 0;
        std::uint8_t surnameBytes = 0;  // the surname's length in `name`
        bool fatherMark = false;
        bool motherMark = false;

        std::string_view surname() const { return std::string_view(name).substr(0, surnameBytes); }
        std::string_view givenName() const { return std::string_view(name).substr(surnameBytes); }
    };

    void reload();
    const Row& at(int row) const { return shown_[std::size_t(row)]; }
    // The favourites of the rows, read from the store in one pass.
    std::vector<Favourite> favouritesAt(const std::vector<int>& rows) const;
    // Called when the store refuses a change (the row then shows what is stored).
    std::function<void()> onSaveFailed;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    FavouritesStore& store_;
    std::vector<Row> shown_;
};

}  // namespace tovi::ui
