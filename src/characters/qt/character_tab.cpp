#include "characters/qt/character_tab.h"

#include <QMessageBox>

#include "characters/character_query.h"
#include "ui/controls.h"

namespace tovi::ui {

CharacterTab::CharacterTab(const CharacterTables& tables, QWidget* parent)
    : QWidget(parent), tables_(tables) {
    setObjectName(QStringLiteral("汉字五行"));
    inputGroup = new QGroupBox(
        QStringLiteral("输入要查询五行属性的汉字（多个字用空格隔开）---如果输入繁体将自动转为简体"),
        this);
    inputGroup->setObjectName(QStringLiteral("分组框_汉字五行"));
    input = lineEdit(inputGroup, QStringLiteral("编辑框_汉字五行输入"), QString(), 13, 22, 688, 36);
    input->setFont(songFont(29));
    query =
        button(this, QStringLiteral("按钮_查询汉字五行"), QStringLiteral("查询"), 238, 82, 280, 30);
    resultGroup = new QGroupBox(QStringLiteral("汉字五行显示"), this);
    resultGroup->setObjectName(QStringLiteral("分组框_汉字五行显示"));
    result = resultBox(resultGroup, QStringLiteral("编辑框_汉字五行显示"), 29, kQueryYellow);

    connect(query, &QPushButton::clicked, this, &CharacterTab::queryCharacterElements);
    connect(input, &QLineEdit::returnPressed, this, &CharacterTab::queryCharacterElements);
}

void CharacterTab::queryCharacterElements() {
    // Blanks alone (ASCII or full-width) hold nothing to look up.
    if (input->text().trimmed().isEmpty()) {
        QMessageBox::information(window(), QStringLiteral("友情提示："),
                                 QStringLiteral("请输入要查询的汉字"));
        return;
    }
    // The text as typed: a character outside the program's character set is answered by name
    // instead of turning into "?".
    const std::string answer =
        tovi::queryTypedCharacters(tables_, input->text().toStdString(), true);
    result->setPlainText(
        QString::fromStdString(answer).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace tovi::ui
