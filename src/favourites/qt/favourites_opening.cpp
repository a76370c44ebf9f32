/*
 * Tells the user about a favourites file that did not simply open, and offers to bring back
 * entries rescued from a damaged one. The message does not block: the function returns while the
 * box is still open, and the answer is handled later by a connected function.
 */
#include "favourites/qt/favourites_opening.h"

#include <QMessageBox>

namespace tovi::ui {

void reportFavouritesOpening(QWidget* parent, FavouritesStore& store,
                             const FavouritesOpening& opening) {
    if (opening.status == FavouritesOpening::Opened || opening.status == FavouritesOpening::Created)
        return;
    // A file another copy holds is tried again at the next use; it is reported the first time.
    static bool busyReported = false;
    // The flag lasts as long as the program. The controller retries a busy file at each use, and
    // without the flag each retry would raise another box.
    if (favouritesOpeningIsPassing(opening)) {
        if (busyReported) return;
        busyReported = true;
    }
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (opening.status == FavouritesOpening::Replaced) {
        text = QStringLiteral("收藏夹文件已损坏，已改名保存为\n%1\n并新建了一个收藏夹。")
                   .arg(QString::fromStdString(opening.setAsidePath));
        if (!opening.rescued.empty()) {
            text += QStringLiteral("\n从损坏的文件里还能读出%1个名字，要把它们放进新的收藏夹吗？")
                        .arg(opening.rescued.size());
            buttons = QMessageBox::Yes | QMessageBox::No;
        }
    } else {
        text = QString::fromStdString(opening.message);
    }
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("收藏夹"), text, buttons, parent);
    box->setObjectName(opening.status == FavouritesOpening::Replaced
                           ? QStringLiteral("消息框_收藏夹损坏")
                           : QStringLiteral("消息框_收藏夹"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Yes is among the buttons only when there are rescued entries to offer.
    if (buttons & QMessageBox::Yes) {
        // Copied because the caller's opening result may be gone when the user answers. The store
        // is held by reference and must still exist then.
        const std::vector<Favourite> rescued = opening.rescued;
        QObject::connect(box, &QMessageBox::finished, parent,
                         [parent, &store, rescued](int answer) {
                             if (answer != QMessageBox::Yes) return;
                             // addAll works as one transaction, so on failure none of the rescued
                             // names is added and problem() gives the reason to show.
                             if (!store.addAll(rescued)) {
                                 QMessageBox::warning(parent, QStringLiteral("收藏夹"),
                                                      QString::fromStdString(store.problem()));
                             }
                         });
    }
    box->open();
}

// SQLite's extended codes refine a primary one, for example 517 (busy snapshot) belongs to 5
// (busy), so the primary code is compared. A file opened for viewing does not count as passing,
// whatever its code.
bool favouritesOpeningIsPassing(const FavouritesOpening& opening) {
    const int code = sql::primaryCode(opening.code);
    return opening.status == FavouritesOpening::Failed &&
           (code == sql::kBusy || code == sql::kLocked);
}

}  // namespace tovi::ui
