#include "naming/qt/naming_conditions.h"

#include "ui/controls.h"

namespace tovi::ui {

NamingConditions::NamingConditions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("窗口_更多条件"));
    setWindowTitle(QStringLiteral("更多条件"));
    setFixedSize(420, 236);
    label(this, QStringLiteral("字辈（固定的字）："), 14, 16);
    fixedChar = lineEdit(this, QStringLiteral("编辑框_字辈"), QString(), 140, 14, 56);
    fixedChar->setMaxLength(4);
    fixedPlace =
        dropDown(this, QStringLiteral("组合框_字辈位置"),
                 {QStringLiteral("名的第一个字"), QStringLiteral("名的第二个字")}, 0, 206, 14, 130);
    label(this, QStringLiteral("避开的字（含同音字）："), 14, 52);
    avoided = lineEdit(this, QStringLiteral("编辑框_避开的字"), QString(), 168, 50, 236);
    avoided->setMaxLength(40);
    avoided->setPlaceholderText(QStringLiteral("如长辈的名字，可用空格隔开"));
    label(this, QStringLiteral("想要的五行："), 14, 88);
    wantedElement = dropDown(this, QStringLiteral("组合框_想要的五行"),
                             {QStringLiteral("不限"), QStringLiteral("金"), QStringLiteral("木"),
                              QStringLiteral("水"), QStringLiteral("火"), QStringLiteral("土")},
                             0, 110, 86, 80);
    levelOneOnly = new QCheckBox(QStringLiteral("只用一级字（通用规范汉字表的常用字）"), this);
    levelOneOnly->setObjectName(QStringLiteral("选择框_只用一级字"));
    levelOneOnly->setGeometry(14, 120, 390, 24);
    levelOneOnly->setToolTip(
        QStringLiteral("一级字是最常用的3500个字，户籍、银行、学校的系统都能录入；"
                       "固定的字辈字不受此限"));
    surnameChar = new QCheckBox(QStringLiteral("名字里可以用姓氏的字（如欧阳铭阳）"), this);
    surnameChar->setObjectName(QStringLiteral("选择框_可用姓氏的字"));
    surnameChar->setGeometry(14, 150, 390, 24);
    surnameChar->setToolTip(QStringLiteral("不勾选时，名字里不会出现姓氏里的字"));
    clearAll =
        button(this, QStringLiteral("按钮_清除条件"), QStringLiteral("清除条件"), 196, 192, 100);
    close = button(this, QStringLiteral("按钮_条件确定"), QStringLiteral("确定"), 306, 192, 100);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(clearAll, &QPushButton::clicked, this, [this] {
        fixedChar->clear();
        fixedPlace->setCurrentIndex(0);
        avoided->clear();
        wantedElement->setCurrentIndex(0);
        levelOneOnly->setChecked(false);
        surnameChar->setChecked(false);
    });
    for (QLineEdit* edit : {fixedChar, avoided})
        connect(edit, &QLineEdit::textChanged, this, &NamingConditions::changed);
    for (QComboBox* box : {fixedPlace, wantedElement})
        connect(box, &QComboBox::currentIndexChanged, this, &NamingConditions::changed);
    for (QCheckBox* tick : {levelOneOnly, surnameChar})
        connect(tick, &QCheckBox::toggled, this, &NamingConditions::changed);
}

std::string NamingConditions::read(NamingConstraints& out) const {
    const QString element =
        wantedElement->currentIndex() > 0 ? wantedElement->currentText() : QString();
    const std::string refused =
        readConstraints(fixedChar->text().trimmed().toStdString(), fixedPlace->currentIndex(),
                        avoided->text().toStdString(), element.toStdString(), out);
    if (refused.empty()) {
        out.levelOneOnly = levelOneOnly->isChecked();
        out.allowSurnameChar = surnameChar->isChecked();
    }
    return refused;
}

bool NamingConditions::anySet() const {
    return !fixedChar->text().trimmed().isEmpty() || !avoided->text().trimmed().isEmpty() ||
           wantedElement->currentIndex() > 0 || levelOneOnly->isChecked() ||
           surnameChar->isChecked();
}

}  // namespace tovi::ui
