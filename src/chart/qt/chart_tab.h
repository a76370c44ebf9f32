#pragma once
// The birth-chart tab ("生辰八字"): a typed date and hour, solar or lunar, and its birth chart.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace tovi::ui {

class ChartTab : public QWidget {
    Q_OBJECT
  public:
    explicit ChartTab(QWidget* parent = nullptr);

    QGroupBox* inputGroup;
    QComboBox* calendar;
    QLineEdit *year, *month, *day, *hour;
    QPushButton* query;
    QGroupBox* resultGroup;
    QPlainTextEdit* result;

    // The handler of 按钮_生辰八字查询.
    void showBirthChart();
};

}  // namespace tovi::ui
