#pragma once
// The birth-chart tab ("生辰八字"): a typed date and hour, solar or lunar, and its birth chart.
// A second row refines the moment: the leap month of a lunar date, the minute, an unknown
// hour, the birthplace longitude for true solar time and China's former summer-time clock.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "chart/birth_input.h"

namespace tovi::ui {

class ChartTab : public QWidget {
    Q_OBJECT
  public:
    explicit ChartTab(QWidget* parent = nullptr);

    QGroupBox* inputGroup;
    QComboBox* calendar;
    QLineEdit *year, *month, *day, *hour;
    QCheckBox* leap;         // 闰月: enabled when the lunar year has the typed month as leap
    QLineEdit* minute;       // optional, empty means 0
    QCheckBox* hourUnknown;  // 时辰不详
    QLineEdit* longitude;    // birthplace, degrees east; empty: Beijing time as the clock shows
    QCheckBox* summerTime;   // enabled for a clock reading within 1986-1991's summer time
    QPushButton* query;
    QGroupBox* resultGroup;
    QPlainTextEdit* result;

    // The handler of 按钮_生辰八字查询.
    void showBirthChart();
    // Everything the tab holds for the moment of birth (GBK).
    BirthTexts birthTexts() const;

  private:
    // Enables the leap-month, hour and summer-time choices that apply to the typed date.
    void updateChoices();
};

}  // namespace tovi::ui
