#include "app/qt/birth_date_sync.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "chart/qt/chart_tab.h"
#include "naming/qt/naming_tab.h"
#include "scoring/qt/score_tab.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

// Selects the item showing the number of `text` ("08" selects "8"); a text that is no plain
// number, or a number the list lacks, leaves the box as it is.
void selectNumber(QComboBox* box, const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0) return;
    const int index = box->findText(QString::number(n));
    if (index >= 0) box->setCurrentIndex(index);
}

std::array<QComboBox*, 4> combosOf(NamingTab* t) {
    return {t->year, t->month, t->day, t->hour};
}
std::array<QComboBox*, 4> combosOf(ScoreTab* t) {
    return {t->year, t->month, t->day, t->hour};
}

}  // namespace

void showDateOn(NamingTab* naming, const QDate& date) {
    const std::array<QComboBox*, 4> boxes = combosOf(naming);
    const std::array<int, 4> numbers = {date.year(), date.month(), date.day(), 0};
    for (std::size_t i = 0; i < 4; ++i) selectNumber(boxes[i], QString::number(numbers[i]));
}

BirthDateSync::BirthDateSync(NamingTab* naming, ChartTab* chart, ScoreTab* score, QObject* parent)
    : QObject(parent), naming_(naming), chart_(chart), score_(score) {
    for (QLineEdit* edit : {chart->year, chart->month, chart->day, chart->hour}) {
        connect(edit, &QLineEdit::textChanged, this, &BirthDateSync::fromChart);
    }
    connect(chart->calendar, &QComboBox::currentIndexChanged, this, &BirthDateSync::fromChart);
    const auto fromScore = [this] {
        fromCombos(combosOf(score_), combosOf(naming_), score_->calendar);
    };
    const auto fromNaming = [this] {
        fromCombos(combosOf(naming_), combosOf(score_), naming_->calendar);
    };
    for (QComboBox* box : combosOf(score)) {
        connect(box, &QComboBox::currentIndexChanged, this, fromScore);
    }
    connect(score->calendar, &QComboBox::currentIndexChanged, this, fromScore);
    for (QComboBox* box : combosOf(naming)) {
        connect(box, &QComboBox::currentIndexChanged, this, fromNaming);
    }
    connect(naming->calendar, &QComboBox::currentIndexChanged, this, fromNaming);
}

void BirthDateSync::fromChart() {
    if (paused_ || busy_) return;
    busy_ = true;
    const std::array<QLineEdit*, 4> edits{chart_->year, chart_->month, chart_->day, chart_->hour};
    for (std::size_t i = 0; i < 4; ++i) {
        selectNumber(combosOf(score_)[i], edits[i]->text());
        selectNumber(combosOf(naming_)[i], edits[i]->text());
    }
    score_->calendar->setCurrentIndex(chart_->calendar->currentIndex());
    naming_->calendar->setCurrentIndex(chart_->calendar->currentIndex());
    busy_ = false;
}

void BirthDateSync::fromCombos(const std::array<QComboBox*, 4>& from,
                               const std::array<QComboBox*, 4>& other, QComboBox* calendar) {
    if (paused_ || busy_) return;
    busy_ = true;
    const std::array<QLineEdit*, 4> edits{chart_->year, chart_->month, chart_->day, chart_->hour};
    for (std::size_t i = 0; i < 4; ++i) {
        if (from[i]->currentIndex() < 0) continue;
        // A typed "08" already says 8: it stays as typed.
        bool typed = false;
        if (edits[i]->text().trimmed().toInt(&typed) != from[i]->currentText().toInt() || !typed) {
            edits[i]->setText(from[i]->currentText());
        }
        other[i]->setCurrentIndex(from[i]->currentIndex());
    }
    for (QComboBox* box : {chart_->calendar, score_->calendar, naming_->calendar})
        box->setCurrentIndex(calendar->currentIndex());
    busy_ = false;
}

void BirthDateSync::showDate(const QDate& date) {
    const bool wasPaused = paused_;
    paused_ = false;
    chart_->calendar->setCurrentIndex(0);
    chart_->year->setText(QString::number(date.year()));
    chart_->month->setText(QString::number(date.month()));
    chart_->day->setText(QString::number(date.day()));
    chart_->hour->setText(QStringLiteral("0"));
    fromChart();
    paused_ = wasPaused;
}

}  // namespace tovi::ui
