#pragma once
// The name-scoring tab ("名字评分"): a typed name and a birth date and hour, and the report of
// how well the name suits the child.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "characters/character_tables.h"
#include "chart/birth_input.h"

namespace tovi::ui {

class ScoreTab : public QWidget {
    Q_OBJECT
  public:
    explicit ScoreTab(const CharacterTables& tables, QWidget* parent = nullptr);

    QGroupBox* inputGroup;
    QLineEdit *surname, *givenName;
    QComboBox* calendar;
    QComboBox *year, *month, *day, *hour;
    QPushButton* start;
    QGroupBox* resultGroup;
    QPlainTextEdit* result;
    // The further birth choices of the chart tab, taken when it shows the same date.
    std::function<BirthTexts()> birthChoices;

    // The handler of 按钮_开始评分.
    void scoreName();

  private:
    const CharacterTables& tables_;
};

// The text the report box holds before the first scoring.
QString scoringIntroduction();

}  // namespace tovi::ui
