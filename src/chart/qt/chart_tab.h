#pragma once
// The birth-chart tab ("生辰八字"): a typed date and hour, solar or lunar, and its birth chart.
// A second row refines the moment: the leap month of a lunar date, the minute, an unknown
// hour, the birthplace longitude for true solar time and China's former summer-time clock. A
// third picks the birthplace by name, the school whose favourable element the score and the
// naming filter use ("喜用神取法"), and for an unknown hour whether most hours will do.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "chart/birth_input.h"
#include "chart/qt/birthplace_picker.h"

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
    BirthplacePicker* birthplace;  // 出生地: its place replaces the longitude
    QComboBox* method;             // 组合框_喜用神取法: 扶抑, 调候, 综合
    QCheckBox* mostHours;  // 选择框_多数时辰: an unknown hour, names good at most hours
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
