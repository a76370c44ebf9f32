#pragma once
// Two to four favourites side by side, with printing and a PDF of the table.
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "favourites/name_comparison.h"
#include "scoring/share_card.h"

namespace tovi::ui {

class ComparisonWindow : public QDialog {
    Q_OBJECT
  public:
    ComparisonWindow(const std::vector<ComparisonRow>& rows, QWidget* parent = nullptr);

    QTableWidget* table;
    QPushButton* print;
    QPushButton* pdf;
    QPushButton* shareCard = nullptr;  // "生成分享图", once offerShareCard has been called

    // Adds the button for a shortlist card of the compared names.
    void offerShareCard(std::function<std::vector<ShareCard>(bool withBirth)> cardsFor);

    // The page that printing and the PDF show.
    QString html() const { return html_; }

  private:
    QString html_;
};

}  // namespace tovi::ui
