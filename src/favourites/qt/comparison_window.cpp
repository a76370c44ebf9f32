/*
 * Shows comparison rows as a read-only table and offers the same rows as a page for printing, PDF
 * and, on request, share cards. The constructor lays everything out once with fixed coordinates
 * and keeps the page's HTML, which both output buttons reuse.
 */
#include "favourites/qt/comparison_window.h"

#include "scoring/printable.h"
#include "scoring/qt/printing.h"
#include "scoring/qt/share_card_dialog.h"
#include "ui/controls.h"

namespace tovi::ui {

ComparisonWindow::ComparisonWindow(const std::vector<ComparisonRow>& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("窗口_名字对比"));
    setWindowTitle(QStringLiteral("名字对比"));
    // The window deletes itself when closed, so it must be created with new, and its creator must
    // not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const int names = rows.empty() ? 0 : int(rows[0].values.size());
    constexpr int kColumnWidth = 210;
    // Three names give 130 + 3 * 210 = 760 pixels. The size must be set first, because the table
    // and buttons are placed from width() and height().
    resize(130 + kColumnWidth * names, 640);
    // One table row fewer than given, since the first becomes the heading. No rows at all gives an
    // empty table instead of -1 rows.
    table = new QTableWidget(rows.empty() ? 0 : int(rows.size()) - 1, names, this);
    table->setObjectName(QStringLiteral("表格_名字对比"));
    table->setGeometry(10, 10, width() - 20, height() - 60);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);

    // The first row (the names) heads the columns; the labels head the rows.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < names; ++c) {
            const QString value = fromGbk(rows[r].values[std::size_t(c)]);
            if (r == 0)
                table->setHorizontalHeaderItem(c, new QTableWidgetItem(value));
            else
                table->setItem(int(r) - 1, c, new QTableWidgetItem(value));
        }
        if (r > 0)
            table->setVerticalHeaderItem(int(r) - 1, new QTableWidgetItem(fromGbk(rows[r].label)));
    }
    for (int c = 0; c < names; ++c) table->setColumnWidth(c, kColumnWidth);
    // Must follow the column widths: the text wraps, so the height a row needs depends on them.
    table->resizeRowsToContents();
    html_ = QString::fromStdString(comparisonHtml("名字对比", rows));
    print = button(this, QStringLiteral("按钮_对比打印"), QStringLiteral("打印…"), width() - 230,
                   height() - 40, 100);
    pdf = button(this, QStringLiteral("按钮_对比PDF"), QStringLiteral("导出PDF…"), width() - 120,
                 height() - 40, 110);
    connect(print, &QPushButton::clicked, this, [this] { printHtml(html_, this); });
    connect(pdf, &QPushButton::clicked, this,
            [this] { savePdfAs(html_, QStringLiteral("名字对比.pdf"), this); });
}

// Only the first call counts; a later one returns at once and its cardsFor is dropped.
void ComparisonWindow::offerShareCard(
    std::function<std::vector<ShareCard>(bool withBirth)> cardsFor) {
    if (shareCard != nullptr) return;
    shareCard = button(this, QStringLiteral("按钮_对比分享图"), QStringLiteral("生成分享图"),
                       width() - 350, height() - 40, 110);
    // The function is kept in the connection, because cards are asked for long after this call has
    // returned, and each click hands it to a new dialog.
    connect(shareCard, &QPushButton::clicked, this, [this, cardsFor = std::move(cardsFor)] {
        auto* window = new ShareCardDialog(cardsFor, QStringLiteral("候选名字.png"), this);
        window->show();
    });
}

}  // namespace tovi::ui
