#pragma once
// The naming tab ("宝宝取名"): surname, sex, name length and an optional filter by the baby's
// birth chart; its button lists the proposed full names.
#include <QCheckBox>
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

class NamingTab : public QWidget {
    Q_OBJECT
  public:
    // `lunarChosen` tells whether the scoring tab's calendar choice says 阴历, which name
    // generation reads too.
    NamingTab(const CharacterTables& tables, std::function<bool()> lunarChosen,
              QWidget* parent = nullptr);

    QComboBox* sex;
    QComboBox* nameLength;
    QLineEdit* surname;
    QGroupBox* filterGroup;
    QCheckBox* filter;
    QComboBox *year, *month, *day, *hour;
    QComboBox* minimumScore;
    QPushButton* start;
    QPlainTextEdit* names;
    // The further birth choices of the chart tab, taken when it shows the same date.
    std::function<BirthTexts()> birthChoices;

    // The handler of 按钮_开始取名.
    void generateNames();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Keeps every name of the run on one line: the box's text width becomes a whole number of
    // names, the rest shared out as equal margins (Chinese text may otherwise wrap inside a name).
    void fitNamesToLines();

    QString nameCell_;  // the first name of the shown run with its two blanks; empty: no run
    const CharacterTables& tables_;
    std::function<bool()> lunarChosen_;
};

}  // namespace tovi::ui
