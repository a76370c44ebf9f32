#pragma once
// The article tab ("取名知识"): the list of article titles, a splitter, and the chosen article.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "content/articles.h"

namespace tovi::ui {

// A thin vertical bar that the user drags; it reports its new left edge in its parent's
// coordinates and leaves moving itself to whoever lays the tab out.
class SplitterBar : public QWidget {
    Q_OBJECT
  public:
    explicit SplitterBar(QWidget* parent = nullptr);
  signals:
    void moved(int left, int unused);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int grabOffset_ = 0;
};

class ArticlesTab : public QWidget {
    Q_OBJECT
  public:
    explicit ArticlesTab(const std::array<std::string, kArticleCount>& texts,
                         QWidget* parent = nullptr);

    QListWidget* titles;
    SplitterBar* splitter;
    QPlainTextEdit* article;

    // The handler of the list's item-selected event.
    void showArticle();

  private:
    const std::array<std::string, kArticleCount>& texts_;
};

}  // namespace tovi::ui
