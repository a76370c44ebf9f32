#include "naming/qt/favourites_window.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>

#include "characters/name_meanings.h"
#include "naming/name_comparison.h"
#include "platform/files.h"
#include "ui/controls.h"

namespace tovi::ui {

FavouritesWindow::FavouritesWindow(FavouritesStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setObjectName(QStringLiteral("窗口_收藏夹"));
    setWindowTitle(QStringLiteral("收藏夹"));
    resize(920, 420);
    table = new QTableWidget(0, ColumnCount, this);
    table->setObjectName(QStringLiteral("表格_收藏"));
    table->setGeometry(10, 10, 900, 356);
    table->setHorizontalHeaderLabels({QStringLiteral("姓名"), QStringLiteral("分数"),
                                      QStringLiteral("出生日期"), QStringLiteral("寓意"),
                                      QStringLiteral("爸爸"), QStringLiteral("妈妈"),
                                      QStringLiteral("备注")});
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

    openReport =
        button(this, QStringLiteral("按钮_收藏评分"), QStringLiteral("查看评分"), 10, 378, 100);
    removeEntry =
        button(this, QStringLiteral("按钮_收藏删除"), QStringLiteral("删除"), 120, 378, 80);
    compare =
        button(this, QStringLiteral("按钮_收藏对比"), QStringLiteral("对比所选"), 210, 378, 100);
    exportCsv =
        button(this, QStringLiteral("按钮_收藏导出"), QStringLiteral("导出CSV…"), 700, 378, 100);
    importCsv =
        button(this, QStringLiteral("按钮_收藏导入"), QStringLiteral("导入CSV…"), 810, 378, 100);

    connect(table, &QTableWidget::itemChanged, this, &FavouritesWindow::onItemChanged);
    connect(table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Name || column == Score) emit reportWanted(favouriteAt(row));
    });
    connect(openReport, &QPushButton::clicked, this, [this] {
        const int row = table->currentRow();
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
    connect(removeEntry, &QPushButton::clicked, this, [this] {
        const int row = table->currentRow();
        if (row < 0) return;
        store_.remove(favouriteAt(row).id);
        reload();
        emit changed();
    });
    connect(exportCsv, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出收藏夹"),
                                                          QStringLiteral("收藏夹.csv"),
                                                          QStringLiteral("CSV 文件 (*.csv)"));
        if (path.isEmpty()) return;
        const QString message = exportTo(path);
        if (!message.isEmpty()) QMessageBox::warning(this, windowTitle(), message);
    });
    connect(importCsv, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("导入收藏夹"), QString(), QStringLiteral("CSV 文件 (*.csv)"));
        if (path.isEmpty()) return;
        QMessageBox::information(this, windowTitle(), importFrom(path));
    });
    reload();
}

void FavouritesWindow::reload() {
    filling_ = true;
    shown_ = store_.all();
    table->setUpdatesEnabled(false);
    table->setRowCount(int(shown_.size()));
    for (int row = 0; row < int(shown_.size()); ++row) {
        const Favourite& f = shown_[std::size_t(row)];
        auto fixed = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            return item;
        };
        auto mark = [](bool on) {
            auto* item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            return item;
        };
        table->setItem(row, Name, fixed(fromGbk(f.fullName())));
        table->setItem(row, Score, fixed(QString::number(f.score)));
        table->setItem(row, Birth, fixed(fromGbk(favouriteBirthText(f))));
        // Each character's meaning: all on one line in the cell, one line each when pointed at.
        const QString meanings = fromGbk(nameMeaningLines(f.givenName)).trimmed();
        QTableWidgetItem* meaning =
            fixed(QString(meanings).replace(QStringLiteral("\r\n"), QStringLiteral("；")));
        meaning->setToolTip(meanings);
        table->setItem(row, Meaning, meaning);
        table->setItem(row, Father, mark(f.fatherMark));
        table->setItem(row, Mother, mark(f.motherMark));
        auto* note = new QTableWidgetItem(fromGbk(f.note));
        note->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        table->setItem(row, Note, note);
    }
    table->setUpdatesEnabled(true);
    filling_ = false;
}

std::vector<Favourite> FavouritesWindow::selected() const {
    std::vector<Favourite> out;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->selectionModel()->isRowSelected(row, {})) out.push_back(favouriteAt(row));
    }
    return out;
}

void FavouritesWindow::onItemChanged(QTableWidgetItem* item) {
    if (filling_ || item->row() < 0 || item->row() >= int(shown_.size())) return;
    Favourite& f = shown_[std::size_t(item->row())];
    if (item->column() == Father) f.fatherMark = item->checkState() == Qt::Checked;
    if (item->column() == Mother) f.motherMark = item->checkState() == Qt::Checked;
    if (item->column() == Note) f.note = toGbk(item->text());
    if (!store_.update(f)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("收藏夹没能保存这次修改。"));
        reload();
    }
}

QString FavouritesWindow::exportTo(const QString& path) {
    if (!replaceFileAtomically(path.toStdString(), favouritesToCsv(store_.all()))) {
        return QStringLiteral("没能写入文件 %1").arg(path);
    }
    return {};
}

QString FavouritesWindow::importFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("没能打开文件 %1").arg(path);
    const QByteArray content = file.readAll();
    std::string error;
    const auto read =
        favouritesFromCsv(std::string_view(content.constData(), content.size()), error);
    if (!read) return QStringLiteral("没有导入任何名字：%1").arg(QString::fromStdString(error));
    if (!store_.addAll(*read)) return QStringLiteral("没有导入任何名字：收藏夹没能保存。");
    reload();
    emit changed();
    return QStringLiteral("导入了%1个名字。").arg(read->size());
}

}  // namespace tovi::ui
