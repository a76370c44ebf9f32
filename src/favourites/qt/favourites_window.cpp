/*
 * Shows the store's favourites in a table and carries out the window's actions on them. The model
 * keeps a short copy of each favourite, and an action on chosen rows goes back to the store by id
 * for the whole record. Ticks and note edits pass through setData, which changes the shown row
 * only after the store has accepted the change. Removal keeps whole copies for one undo. An import
 * runs on its own thread, talks to the window through queued calls and finishes in endImport,
 * which joins the thread and reads the table again.
 */
#include "favourites/qt/favourites_window.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QResizeEvent>
#include <algorithm>
#include <unordered_map>

#include "characters/name_meanings.h"
#include "favourites/favourites_import.h"
#include "favourites/name_comparison.h"
#include "favourites/share_cards.h"
#include "namecheck/name_popularity.h"
#include "platform/files.h"
#include "scoring/qt/share_card_dialog.h"
#include "ui/controls.h"
#include "ui/window_memory.h"

namespace tovi::ui {

FavouritesWindow::FavouritesWindow(FavouritesStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setObjectName(QStringLiteral("窗口_收藏夹"));
    setWindowTitle(QStringLiteral("收藏夹"));
    // A window of its own: a dialog's window stays above the main window and would hide the
    // report that 查看评分 opens there.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(640, 260);
    resize(920, 420);
    model = new FavouritesModel(store, this);
    // setData calls this from the event loop, not from inside the edit, so a modal box can open
    // here. The model reads the store again after it returns.
    model->onSaveFailed = [this] {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("收藏夹没能保存这次修改。"));
    };
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("表格_收藏"));
    table->setGeometry(10, 10, 900, 356);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(Name, 90);
    table->setColumnWidth(Score, 50);
    table->setColumnWidth(Birth, 190);
    table->setColumnWidth(Meaning, 220);
    table->setColumnWidth(Father, 50);
    table->setColumnWidth(Mother, 50);
    table->setColumnWidth(Popularity, 220);

    // The buttons' y of 378 and the table's height of 356 fit the 420 high window set above;
    // resizeEvent works out the same places from the actual size, so the two must change together.
    openReport =
        button(this, QStringLiteral("按钮_收藏评分"), QStringLiteral("查看评分"), 10, 378, 100);
    removeEntry =
        button(this, QStringLiteral("按钮_收藏删除"), QStringLiteral("删除"), 120, 378, 80);
    undoRemove =
        button(this, QStringLiteral("按钮_收藏撤销"), QStringLiteral("撤销删除"), 210, 378, 90);
    undoRemove->setEnabled(false);
    compare =
        button(this, QStringLiteral("按钮_收藏对比"), QStringLiteral("对比所选"), 310, 378, 100);
    shareCard = button(this, QStringLiteral("按钮_收藏分享图"), QStringLiteral("生成分享图"), 420,
                       378, 110);
    shareCard->setToolTip(QStringLiteral("选一个名字做一张分享图；选2到6个做一张候选名单图"));
    exportCsv =
        button(this, QStringLiteral("按钮_收藏导出"), QStringLiteral("导出CSV…"), 700, 378, 100);
    importCsv =
        button(this, QStringLiteral("按钮_收藏导入"), QStringLiteral("导入CSV…"), 810, 378, 100);

    // The note column is left out because a double click there starts its editor.
    connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == Name || index.column() == Score)
            emit reportWanted(favouriteAt(index.row()));
    });
    connect(openReport, &QPushButton::clicked, this, [this] {
        // The row is -1 while no cell is current, and then nothing is opened.
        const int row = table->currentIndex().row();
        if (row >= 0) emit reportWanted(favouriteAt(row));
    });
    connect(compare, &QPushButton::clicked, this, [this] {
        const auto chosen = selected();
        if (chosen.size() < kMinCompared || chosen.size() > kMaxCompared) {
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("请选中2到4个名字（按住Ctrl键点选）再对比。"));
            return;
        }
        emit compareWanted(chosen);
    });
    connect(shareCard, &QPushButton::clicked, this, [this] {
        const auto chosen = selected();
        if (chosen.empty() || chosen.size() > kShortlistMax) {
            QMessageBox::information(
                this, windowTitle(),
                QStringLiteral("请选中1到6个名字（按住Ctrl键点选）再生成分享图。"));
            return;
        }
        const QString file = chosen.size() == 1
                                 ? QStringLiteral("%1.png").arg(fromGbk(chosen.front().fullName()))
                                 : QStringLiteral("候选名字.png");
        // The dialog is still open after this handler returns and may ask for the cards again with
        // or without birth data. The lambda therefore holds its own copy of the chosen favourites,
        // which later edits or removals in the table do not touch.
        auto* window = new ShareCardDialog(
            [chosen](bool withBirth) {
                return favouriteCards(characterTables(), chosen, withBirth);
            },
            file, this);
        window->show();
    });
    connect(removeEntry, &QPushButton::clicked, this, &FavouritesWindow::removeSelected);
    connect(undoRemove, &QPushButton::clicked, this, [this] {
        // After a refusal the removed favourites are still held and the button stays enabled, so
        // the user can press it again.
        if (!restoreRemoved())
            QMessageBox::warning(this, windowTitle(), QStringLiteral("收藏夹没能保存这次修改。"));
    });
    connect(exportCsv, &QPushButton::clicked, this, [this] {
        const QString path =
            askSaveFileName(this, QStringLiteral("导出收藏夹"), QStringLiteral("收藏夹.csv"),
                            QStringLiteral("CSV 文件 (*.csv)"));
        if (path.isEmpty()) return;
        const QString message = exportTo(path);
        if (!message.isEmpty()) QMessageBox::warning(this, windowTitle(), message);
    });
    connect(importCsv, &QPushButton::clicked, this, [this] {
        const QString path =
            askOpenFileName(this, QStringLiteral("导入收藏夹"), QStringLiteral("CSV 文件 (*.csv)"));
        if (path.isEmpty()) return;
        startImport(path);
    });
    reload();
    restoreWindowPlace(this, QStringLiteral("favourites"));
    followWindowPlace(this, QStringLiteral("favourites"));
}

// The constructor calls resize() before the table and buttons exist. Qt holds back the resize
// event of a hidden widget until it is shown, so by the time this runs the pointers are set.
void FavouritesWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    table->setGeometry(10, 10, std::max(0, w - 20), std::max(0, h - 64));
    // All the buttons follow the bottom edge and keep their x here; the two CSV buttons are then
    // placed from the right edge. At 920 by 420 this gives y 378, with x 810 for import and 700
    // for export.
    for (QPushButton* b :
         {openReport, removeEntry, undoRemove, compare, shareCard, exportCsv, importCsv})
        b->move(b->x(), h - 42);
    importCsv->move(w - 110, h - 42);
    exportCsv->move(w - 220, h - 42);
}

void FavouritesWindow::removeSelected() {
    // The whole records must be read before anything is removed: afterwards the store no longer
    // has them, and favouritesAt could give back only the row's own texts, without birth data.
    std::vector<Favourite> chosen = selected();
    const int current = table->currentIndex().row();
    // With no whole row selected, the row of the current cell is taken instead.
    if (chosen.empty() && current >= 0) chosen.push_back(favouriteAt(current));
    if (chosen.empty()) return;
    const QString what = chosen.size() == 1
                             ? QStringLiteral("“%1”").arg(fromGbk(chosen.front().fullName()))
                             : QStringLiteral("选中的%1个名字").arg(chosen.size());
    QMessageBox ask(QMessageBox::Question, windowTitle(),
                    QStringLiteral("从收藏夹删除%1吗？删除后可点“撤销删除”找回。").arg(what),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName(QStringLiteral("消息框_确认删除"));
    // Pressing Enter without reading the question keeps the favourites.
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return;
    bool saved = true;
    // &= does not short-circuit, so the remaining favourites are still removed after one refusal,
    // and a single warning at the end covers them all.
    for (const Favourite& f : chosen) saved &= store_.remove(f.id);
    // This replaces the earlier list, so only the latest removal can be undone.
    removed_ = chosen;
    undoRemove->setEnabled(true);
    reload();
    emit changed();
    if (!saved)
        QMessageBox::warning(this, windowTitle(), QStringLiteral("收藏夹没能保存这次修改。"));
}

bool FavouritesWindow::restoreRemoved() {
    // Nothing to put back counts as success, so the caller shows no warning.
    if (removed_.empty()) return true;
    const bool saved = store_.addAll(removed_);
    // The list is given up only once the store has taken it; dropping it earlier would lose the
    // favourites for good after a failed save. The table is read again in both cases.
    if (saved) {
        removed_.clear();
        undoRemove->setEnabled(false);
    }
    reload();
    emit changed();
    return saved;
}

void FavouritesWindow::reload() {
    model->reload();
}

int FavouritesWindow::rowCount() const {
    return model->rowCount();
}

// Needs a row from 0 to rowCount() - 1. favouritesAt returns one favourite per requested row, so
// front() exists. Each call reads the whole store, so code that wants several rows should pass
// them to favouritesAt together.
Favourite FavouritesWindow::favouriteAt(int row) const {
    return model->favouritesAt({row}).front();
}

QString FavouritesWindow::cellText(int row, Column column) const {
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

std::vector<Favourite> FavouritesWindow::selected() const {
    std::vector<int> rows;
    // Going through the rows from the top gives table order, whatever order the user clicked them
    // in. With no row selected the store is not read at all.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (table->selectionModel()->isRowSelected(row, {})) rows.push_back(row);
    }
    return rows.empty() ? std::vector<Favourite>() : model->favouritesAt(rows);
}

FavouritesModel::FavouritesModel(FavouritesStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void FavouritesModel::reload() {
    // The rows may change only between beginResetModel and endResetModel, since views hold indexes
    // into them. A reset also clears the table's selection and current cell, so callers read
    // selected() before reloading.
    beginResetModel();
    shown_.clear();
    for (const Favourite& f : store_.all()) {
        Row row;
        row.id = f.id;
        row.name = f.fullName();
        row.birth = favouriteBirthText(f);
        row.note = f.note;
        row.score = f.score;
        // Only the length of the surname is kept, as the name already contains its text: with a
        // surname of 4 bytes, givenName() starts at byte 4. The cap keeps the length within the
        // one-byte field.
        row.surnameBytes = std::uint8_t(std::min<std::size_t>(f.surname.size(), 255));
        row.fatherMark = f.fatherMark;
        row.motherMark = f.motherMark;
        row.twin = f.twinGiven;
        shown_.push_back(std::move(row));
    }
    shown_.shrink_to_fit();
    endResetModel();
}

std::vector<Favourite> FavouritesModel::favouritesAt(const std::vector<int>& rows) const {
    // Indexing the store's favourites by id first means that many rows cost one read of the store
    // and one lookup each.
    std::unordered_map<std::int64_t, Favourite> stored;
    for (Favourite& f : store_.all()) stored.emplace(f.id, std::move(f));
    std::vector<Favourite> out;
    for (int index : rows) {
        const Row& row = at(index);
        if (auto it = stored.find(row.id); it != stored.end()) {
            // Copied rather than moved out, so that a row listed twice yields the full favourite
            // both times.
            out.push_back(it->second);
            continue;
        }
        // A favourite that has left the store since the last reload still gets an entry, which
        // keeps the result matched to the requested rows by position.
        Favourite gone;
        gone.id = row.id;
        gone.surname = std::string(row.surname());
        gone.givenName = std::string(row.givenName());
        gone.note = row.note;
        gone.score = row.score;
        gone.fatherMark = row.fatherMark;
        gone.motherMark = row.motherMark;
        out.push_back(std::move(gone));
    }
    return out;
}

int FavouritesModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children; Qt expects 0 for them.
    return parent.isValid() ? 0 : int(shown_.size());
}

int FavouritesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FavouritesWindow::ColumnCount;
}

QVariant FavouritesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(shown_.size())) return {};
    const Row& f = at(index.row());
    using W = FavouritesWindow;
    // The two mark columns answer only this role. For display they fall through to an empty value,
    // so the cell shows a tick box without text.
    if (role == Qt::CheckStateRole && (index.column() == W::Father || index.column() == W::Mother))
        return (index.column() == W::Father ? f.fatherMark : f.motherMark) ? Qt::Checked
                                                                           : Qt::Unchecked;
    // Each character's meaning: one after another in the cell, one a line when pointed at.
    if (index.column() == W::Meaning && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) {
        // Trimming removes the line break at the end, which would otherwise become a trailing
        // separator: "a\r\nb\r\n" shows as "a；b".
        const QString lines = fromGbk(nameMeaningLines(f.givenName())).trimmed();
        return role == Qt::ToolTipRole
                   ? lines
                   : QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("；"));
    }
    // How common the name is: the first thing the reports say, all of it when pointed at.
    if (index.column() == W::Popularity && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) {
        // Worked out whenever the cell is asked for, not stored in the row, so the cost falls on
        // the cells that are painted or pointed at.
        const NamePopularity p = namePopularity(f.surname(), f.givenName());
        if (role == Qt::ToolTipRole) return fromGbk(popularityText(p));
        return fromGbk(!p.facts.empty() ? p.facts.front() : p.dated ? p.datedText : std::string());
    }
    // The edit role shares the plain texts below, so the note's editor opens with the current note
    // instead of an empty field.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
        case W::Name:
            // One of a pair of twins says so; the other twin has its own row.
            if (!f.twin.empty() && role == Qt::DisplayRole)
                return fromGbk(f.name) + QStringLiteral("（与%1成对）").arg(fromGbk(f.twin));
            return fromGbk(f.name);
        case W::Score:
            return QString::number(f.score);
        case W::Birth:
            return fromGbk(f.birth);
        case W::Note:
            return fromGbk(f.note);
        default:
            return {};
    }
}

QVariant FavouritesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Indexed by column number, so the titles must stay in the order of FavouritesWindow::Column.
    static const QStringList titles = {QStringLiteral("姓名"),     QStringLiteral("分数"),
                                       QStringLiteral("出生日期"), QStringLiteral("寓意"),
                                       QStringLiteral("爸爸"),     QStringLiteral("妈妈"),
                                       QStringLiteral("备注"),     QStringLiteral("名字热度")};
    return section >= 0 && section < titles.size() ? titles[section] : QVariant();
}

Qt::ItemFlags FavouritesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == FavouritesWindow::Father || index.column() == FavouritesWindow::Mother)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == FavouritesWindow::Note) flags |= Qt::ItemIsEditable;
    return flags;
}

bool FavouritesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= int(shown_.size())) return false;
    // The edit is made on a copy. If the store refuses it, the row in shown_ still has its old
    // values.
    Row changed = at(index.row());
    using W = FavouritesWindow;
    if (role == Qt::CheckStateRole && index.column() == W::Father) {
        changed.fatherMark = value.toInt() == Qt::Checked;
    } else if (role == Qt::CheckStateRole && index.column() == W::Mother) {
        changed.motherMark = value.toInt() == Qt::Checked;
    } else if (role == Qt::EditRole && index.column() == W::Note) {
        changed.note = toGbk(value.toString());
    } else {
        return false;
    }
    // The score and the two fields that were not edited are filled in from the row, because update
    // writes them all; left at their defaults they would overwrite what is stored.
    Favourite written;  // what update writes: score, note and marks of the id
    written.id = changed.id;
    written.score = changed.score;
    written.note = changed.note;
    written.fatherMark = changed.fatherMark;
    written.motherMark = changed.motherMark;
    if (!store_.update(written)) {
        // Said and undone once the view has finished with the edit that asked for it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The message comes first and the reload after it. The call is queued on the
                // model, so Qt drops it if the model is destroyed before it runs.
                if (onSaveFailed) onSaveFailed();
                reload();
            },
            Qt::QueuedConnection);
        return false;
    }
    shown_[std::size_t(index.row())] = std::move(changed);
    emit dataChanged(index, index, {role});
    return true;
}

QString FavouritesWindow::exportTo(const QString& path) {
    // Takes every favourite in the store, whatever is selected in the table.
    if (!replaceFileAtomically(path.toStdString(), favouritesToCsv(store_.all()))) {
        return QStringLiteral("没能写入文件 %1").arg(path);
    }
    return {};
}

FavouritesWindow::~FavouritesWindow() {
    // Destroying a std::thread that is still joinable ends the program, so the window waits here.
    // Setting the flag first makes the worker's next progress report ask the import to stop. The
    // join also has to come before the base class deletes the progress dialog, which the worker
    // still points to.
    if (import_.joinable()) {
        *importCancelled_ = true;
        import_.join();
    }
}

bool FavouritesWindow::startImport(const QString& path) {
    // The thread stays joinable after its work is done, until endImport joins it, so a second
    // import is refused until the first has been fully wound up.
    if (import_.joinable()) return false;
    auto* progress = new QProgressDialog(QStringLiteral("正在导入收藏夹……"), QStringLiteral("取消"),
                                         0, 1000, this);
    progress->setObjectName(QStringLiteral("进度框_收藏导入"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    // Without these two, reaching 1000 would reset and hide the dialog while the import was still
    // finishing. It goes away on importFinished instead.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    // A new flag for each import, so that an earlier cancel cannot stop this one. The window, the
    // cancel button's handler and the worker share its ownership.
    importCancelled_ = std::make_shared<std::atomic_bool>(false);
    connect(progress, &QProgressDialog::canceled, this,
            [cancelled = importCancelled_] { *cancelled = true; });
    connect(this, &FavouritesWindow::importFinished, progress, &QObject::deleteLater);
    // The worker has a connection of its own to the file; the window's sees the result once
    // the one transaction is committed. Progress and the end reach the window thread queued.
    import_ = std::thread([this, progress, csv = path.toStdString(), storePath = store_.path(),
                           cancelled = importCancelled_] {
        const FavouritesImportResult result =
            importFavouritesFile(csv, storePath, [&](int permille) {
                QMetaObject::invokeMethod(
                    progress, [progress, permille] { progress->setValue(permille); },
                    Qt::QueuedConnection);
                // False tells the import to stop, so a cancel takes effect at the next progress
                // report.
                return !*cancelled;
            });
        const QString message = QString::fromStdString(result.message);
        // Posted after all the progress updates, so those are delivered before endImport has the
        // dialog deleted.
        QMetaObject::invokeMethod(
            this, [this, message] { endImport(message); }, Qt::QueuedConnection);
    });
    return true;
}

void FavouritesWindow::endImport(const QString& message) {
    // Queuing this call was the worker's last act, so the wait is short. Joining also leaves
    // import_ free for the next startImport.
    if (import_.joinable()) import_.join();
    reload();
    emit changed();
    emit importFinished(message);
    auto* box =
        new QMessageBox(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("消息框_收藏导入"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, unlike exec(), and the box deletes itself when closed.
    box->open();
}

}  // namespace tovi::ui
