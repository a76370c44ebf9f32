#pragma once
// The character query tab ("汉字五行"): the five-element attribute and pinyin of typed characters.
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "characters/character_tables.h"

namespace tovi::ui {

class CharacterTab : public QWidget {
    Q_OBJECT
  public:
    explicit CharacterTab(const CharacterTables& tables, QWidget* parent = nullptr);

    QGroupBox* inputGroup;
    QLineEdit* input;
    QPushButton* query;
    QGroupBox* resultGroup;
    QPlainTextEdit* result;

    // The handler of 按钮_查询汉字五行.
    void queryCharacterElements();

  private:
    const CharacterTables& tables_;
};

}  // namespace tovi::ui
