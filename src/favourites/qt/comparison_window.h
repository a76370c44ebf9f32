#pragma once
// Two to four favourites side by side, with printing and a PDF of the table.
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "favourites/name_comparison.h"

namespace tovi::ui {

class ComparisonWindow : public QDialog {
    Q_OBJECT
  public:
    ComparisonWindow(const std::vector<ComparisonRow>& rows, QWidget* parent = nullptr);

    QTableWidget* table;
    QPushButton* print;
    QPushButton* pdf;

    // The page that printing and the PDF show.
    QString html() const { return html_; }

  private:
    QString html_;
};

}  // namespace tovi::ui
