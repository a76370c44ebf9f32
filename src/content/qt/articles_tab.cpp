#include "content/qt/articles_tab.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/controls.h"

namespace tovi::ui {

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    grabOffset_ = event->position().toPoint().x();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !parentWidget()) return;
    const int left = mapToParent(event->position().toPoint()).x() - grabOffset_;
    // Keep a readable list and article on either side.
    const int limit = parentWidget()->width() - 120;
    emit moved(std::clamp(left, 60, std::max(60, limit)), 0);
}

void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().mid().color());
    painter.drawLine(width() / 2, 0, width() / 2, height());
}

ArticlesTab::ArticlesTab(const std::array<std::string, kArticleCount>& texts, QWidget* parent)
    : QWidget(parent), texts_(texts) {
    setObjectName(QStringLiteral("取名知识"));
    titles = new QListWidget(this);
    titles->setObjectName(QStringLiteral("列表框_取名知识"));
    titles->setFont(songFont(16));
    QPalette palette = titles->palette();
    palette.setColor(QPalette::Base, kArticleYellow);
    titles->setPalette(palette);
    titles->setStyleSheet(
        QStringLiteral("QListWidget { background-color: %1; }").arg(kArticleYellow.name()));
    // A long title wraps onto a second line instead of being cut, and shows whole when pointed at.
    titles->setWordWrap(true);
    titles->setTextElideMode(Qt::ElideNone);
    titles->setResizeMode(QListView::Adjust);
    titles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const std::string& title : articleTitles()) {
        auto* item = new QListWidgetItem(fromGbk(title), titles);
        item->setToolTip(item->text());
    }
    titles->setCurrentRow(-1);

    splitter = new SplitterBar(this);
    splitter->setObjectName(QStringLiteral("分隔条_定位参考"));

    article = resultBox(this, QStringLiteral("编辑框_取名知识"), 16, kArticleYellow);

    connect(titles, &QListWidget::currentRowChanged, this, &ArticlesTab::showArticle);
    // A click on the title already shown shows it again from its beginning.
    connect(titles, &QListWidget::itemClicked, this, &ArticlesTab::showArticle);
}

void ArticlesTab::showArticle() {
    const int i = titles->currentRow();
    if (i < 0 || i >= kArticleCount) return;
    article->setPlainText(displayText(texts_[static_cast<std::size_t>(i)]));
    article->moveCursor(QTextCursor::Start);
}

}  // namespace tovi::ui
