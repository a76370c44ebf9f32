// The naming tab's proposal list as the user reads and takes it: a proposal chosen from the
// keyboard, the list's context menu, and the list as text, CSV and a printable page.
#include "naming/qt/naming_tab.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTextCursor>
#include <algorithm>

#include "naming/proposal_list.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "scoring/printable.h"
#include "scoring/qt/printing.h"
#include "ui/controls.h"
#include "ui/window_memory.h"

namespace tovi::ui {

// Text, CSV and page are each built afresh from proposals_ and starred_, which run in parallel by
// index, so a star changed since the list was generated shows in the next copy or export. The
// box's own text is not read.
QString NamingTab::listText() const {
    return displayText(proposalListText(proposals_, starred_));
}

QByteArray NamingTab::listCsv() const {
    const std::string csv = proposalListCsv(proposals_, starred_);
    return QByteArray(csv.data(), qsizetype(csv.size()));
}

QString NamingTab::listHtml() const {
    // The surname is held in GBK, so the title is joined in GBK and converted once to the UTF-8
    // that QString::fromStdString expects.
    const std::string title =
        utf8FromGbkLenient(gbk("名字列表：") + shownRequest_.surname + gbk("姓，共") +
                           std::to_string(proposals_.size()) + gbk("个"));
    return QString::fromStdString(reportHtml(title, proposalListText(proposals_, starred_), ""));
}

void NamingTab::setKeyboardProposal(int index) {
    if (proposals_.empty()) {
        keyboardProposal_ = -1;
        return;
    }
    // Arrow moves may overshoot, and the clamp stops them at the ends without wrapping: with 10
    // names in rows of 4, Down from 8 asks for 12 and gets 9, and Up from 2 asks for -2 and gets
    // 0.
    keyboardProposal_ = std::clamp(index, 0, int(proposals_.size()) - 1);
    showKeyboardProposal();
}

void NamingTab::showKeyboardProposal() {
    if (keyboardProposal_ < 0) return;
    const std::size_t i = std::size_t(keyboardProposal_);
    QTextCursor cursor(names->document());
    cursor.setPosition(cellStarts_[i]);
    // Cursor places count UTF-16 units, not GBK bytes: a three-character name starting at 40 is
    // selected from 40 to 43, though its GBK form has six bytes.
    cursor.setPosition(cellStarts_[i] + int(fromGbk(proposals_[i].fullName()).size()),
                       QTextCursor::KeepAnchor);
    names->setTextCursor(cursor);
    names->ensureCursorVisible();
}

// True makes eventFilter swallow the key; false leaves it to the text box. Copy is handled before
// the empty check, so it is taken even with no list.
bool NamingTab::listKey(QKeyEvent* key) {
    if (key->matches(QKeySequence::Copy)) {
        // A selection of part of the text copies that part; otherwise the whole list.
        const QTextCursor cursor = names->textCursor();
        // A name chosen by keyboard is itself drawn as a selection, so hasSelection alone would
        // copy just that name. A mouse press resets the index to -1, after which a dragged
        // selection counts.
        const bool chosenByKeyboard = keyboardProposal_ >= 0;
        QApplication::clipboard()->setText(
            cursor.hasSelection() && !chosenByKeyboard ? cursor.selectedText() : listText());
        return true;
    }
    if (proposals_.empty()) return false;
    int index = keyboardProposal_;
    // Names in a run stand several to a line; names from the classics one a line.
    const int perLine = std::max(1, perLine_);
    switch (key->key()) {
        case Qt::Key_Right:
            index = index < 0 ? 0 : index + 1;
            break;
        case Qt::Key_Left:
            index = index < 0 ? 0 : index - 1;
            break;
        case Qt::Key_Down:
            index = index < 0 ? 0 : index + perLine;
            break;
        case Qt::Key_Up:
            index = index < 0 ? 0 : index - perLine;
            break;
        case Qt::Key_Home:
            index = 0;
            break;
        case Qt::Key_End:
            index = int(proposals_.size()) - 1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (index >= 0) {
                const Proposal& p = proposals_[std::size_t(index)];
                emit proposalChosen(fromGbk(p.surname), fromGbk(p.givenName), fromGbk(p.extra),
                                    proposalPoem(index));
            }
            // Returning here skips setKeyboardProposal below, which would clamp an index of -1 to
            // 0 and choose the first name.
            return true;
        case Qt::Key_Space:
            if (index >= 0) emit starToggled(index);
            return true;
        case Qt::Key_Menu:
            // The key has no mouse position, so the menu opens at the text cursor, given in the
            // viewport coordinates that showListMenu maps to the screen.
            showListMenu(names->cursorRect().center());
            return true;
        default:
            return false;
    }
    setKeyboardProposal(index);
    return true;
}

void NamingTab::showListMenu(const QPoint& at) {
    QMenu menu(names);
    menu.setObjectName(QStringLiteral("菜单_名字列表"));
    const bool any = !proposals_.empty();
    QAction* copy = menu.addAction(QStringLiteral("复制名单"));
    copy->setShortcut(QKeySequence::Copy);
    QAction* print = menu.addAction(QStringLiteral("打印名单…"));
    QAction* csv = menu.addAction(QStringLiteral("导出CSV…"));
    QAction* pdf = menu.addAction(QStringLiteral("导出PDF…"));
    for (QAction* action : {copy, print, csv, pdf}) action->setEnabled(any);
    // A menu closed without a choice gives null, which matches none of the branches.
    QAction* chosen = menu.exec(names->viewport()->mapToGlobal(at));
    if (chosen == copy) {
        QApplication::clipboard()->setText(listText());
    } else if (chosen == print) {
        printHtml(listHtml(), this);
    } else if (chosen == pdf) {
        // The surname comes from the request behind the list, since the input field may have been
        // edited afterwards without clearing the list.
        savePdfAs(listHtml(),
                  QStringLiteral("%1姓名字列表.pdf").arg(fromGbk(shownRequest_.surname)), this);
    } else if (chosen == csv) {
        saveListCsv();
    }
}

void NamingTab::saveListCsv() {
    const QString path =
        askSaveFileName(this, QStringLiteral("导出名字列表"),
                        QStringLiteral("%1姓名字列表.csv").arg(fromGbk(shownRequest_.surname)),
                        QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty()) return;
    // Built only once a path is chosen, so a cancelled dialog does no work.
    const QByteArray csv = listCsv();
    if (!replaceFileAtomically(path.toStdString(), std::string(csv.constData(), csv.size()))) {
        QMessageBox::warning(this, QStringLiteral("导出名字列表"),
                             QStringLiteral("没能写入文件 %1").arg(path));
    }
}

}  // namespace tovi::ui
