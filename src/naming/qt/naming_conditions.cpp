#include "naming/qt/naming_conditions.h"

#include "naming/sibling_names.h"
#include "platform/gbk.h"
#include "ui/controls.h"

namespace tovi::ui {

NamingConditions::NamingConditions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("窗口_更多条件"));
    setWindowTitle(QStringLiteral("更多条件"));
    setFixedSize(420, 428);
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
    label(this, QStringLiteral("想要的字："), 14, 196);
    wantedChar = lineEdit(this, QStringLiteral("编辑框_想要的字"), QString(), 110, 194, 56);
    wantedChar->setMaxLength(4);
    wantedChar->setToolTip(QStringLiteral("名字里一定要有的一个字，可放在任意位置或指定位置"));
    wantedPlace = dropDown(this, QStringLiteral("组合框_想要的字位置"),
                           {QStringLiteral("任意位置"), QStringLiteral("名的第一个字"),
                            QStringLiteral("名的第二个字")},
                           0, 176, 194, 130);
    label(this, QStringLiteral("声调："), 14, 232);
    tones = dropDown(this, QStringLiteral("组合框_声调"),
                     {QStringLiteral("不限"), QStringLiteral("平平"), QStringLiteral("平仄"),
                      QStringLiteral("仄平"), QStringLiteral("仄仄"), QStringLiteral("避免同声调")},
                     0, 110, 230, 120);
    tones->setToolTip(
        QStringLiteral("平是第一、二声，仄是第三、四声；单名时看姓的最后一个字和名。\n"
                       "避免同声调：全名相邻的两个字不读同一个声调"));
    neutral = new QCheckBox(QStringLiteral("中性名"), this);
    neutral->setObjectName(QStringLiteral("选择框_中性名"));
    neutral->setGeometry(250, 230, 150, 24);
    neutral->setToolTip(
        QStringLiteral("不用一看就分男女的字（如婷、娜、芳，刚、强、雄），男孩女孩都合适"));
    const auto strokes = [this](const QString& name, int x, int y) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(0, 60);
        box->setSpecialValueText(QStringLiteral("不限"));
        box->setGeometry(x, y, 64, 26);
        return box;
    };
    label(this, QStringLiteral("每个字笔画："), 14, 268);
    charStrokesMin = strokes(QStringLiteral("编辑框_每字笔画下限"), 110, 266);
    label(this, QStringLiteral("至"), 180, 268);
    charStrokesMax = strokes(QStringLiteral("编辑框_每字笔画上限"), 200, 266);
    label(this, QStringLiteral("全名笔画："), 14, 304);
    nameStrokesMin = strokes(QStringLiteral("编辑框_全名笔画下限"), 110, 302);
    label(this, QStringLiteral("至"), 180, 304);
    nameStrokesMax = strokes(QStringLiteral("编辑框_全名笔画上限"), 200, 302);
    label(this, QStringLiteral("（按简体手写笔画）"), 272, 304);
    label(this, QStringLiteral("兄弟姐妹："), 14, 340);
    sibling = lineEdit(this, QStringLiteral("编辑框_兄弟姐妹"), QString(), 110, 338, 110);
    sibling->setMaxLength(8);
    sibling->setPlaceholderText(QStringLiteral("哥哥或姐姐的名"));
    sibling->setToolTip(
        QStringLiteral("填上哥哥或姐姐的名（不含姓），列出与它成对的名字，并说明怎样成对"));
    twins = new QCheckBox(QStringLiteral("双胞胎（成对起名）"), this);
    twins->setObjectName(QStringLiteral("选择框_双胞胎"));
    twins->setGeometry(232, 338, 180, 24);
    clearAll =
        button(this, QStringLiteral("按钮_清除条件"), QStringLiteral("清除条件"), 196, 384, 100);
    close = button(this, QStringLiteral("按钮_条件确定"), QStringLiteral("确定"), 306, 384, 100);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(clearAll, &QPushButton::clicked, this, [this] {
        fixedChar->clear();
        fixedPlace->setCurrentIndex(0);
        avoided->clear();
        wantedElement->setCurrentIndex(0);
        levelOneOnly->setChecked(false);
        surnameChar->setChecked(false);
        wantedChar->clear();
        wantedPlace->setCurrentIndex(0);
        tones->setCurrentIndex(0);
        neutral->setChecked(false);
        for (QSpinBox* box : {charStrokesMin, charStrokesMax, nameStrokesMin, nameStrokesMax})
            box->setValue(0);
        sibling->clear();
        twins->setChecked(false);
    });
    for (QLineEdit* edit : {fixedChar, avoided, wantedChar, sibling})
        connect(edit, &QLineEdit::textChanged, this, &NamingConditions::changed);
    for (QComboBox* box : {fixedPlace, wantedElement, wantedPlace, tones})
        connect(box, &QComboBox::currentIndexChanged, this, &NamingConditions::changed);
    for (QCheckBox* box : {levelOneOnly, surnameChar, neutral, twins})
        connect(box, &QCheckBox::toggled, this, &NamingConditions::changed);
    for (QSpinBox* box : {charStrokesMin, charStrokesMax, nameStrokesMin, nameStrokesMax})
        connect(box, &QSpinBox::valueChanged, this, &NamingConditions::changed);
    // A sibling's name and twins are two ways of naming: one at a time.
    connect(twins, &QCheckBox::toggled, this, [this](bool on) { sibling->setEnabled(!on); });
}

std::string NamingConditions::readFilters(NameFilters& out) const {
    NameFilters f;
    const std::string refused =
        readWantedChar(wantedChar->text().trimmed().toStdString(), wantedPlace->currentIndex(), f);
    if (!refused.empty()) return refused;
    readTonePattern(tones->currentIndex() > 0 ? tones->currentText().toStdString() : std::string(),
                    f.tones);
    f.charStrokes = {charStrokesMin->value(), charStrokesMax->value()};
    f.nameStrokes = {nameStrokesMin->value(), nameStrokesMax->value()};
    for (const StrokeRange* range : {&f.charStrokes, &f.nameStrokes}) {
        if (range->max > 0 && range->min > range->max) return gbk("笔画范围的下限不能大于上限");
    }
    f.neutral = neutral->isChecked();
    out = std::move(f);
    return {};
}

std::string NamingConditions::readFamily(std::string& siblingGbk, bool& wantTwins) const {
    wantTwins = twins->isChecked();
    siblingGbk.clear();
    const QString typed = sibling->text().trimmed();
    if (wantTwins || typed.isEmpty()) return {};
    return readSiblingName(typed.toStdString(), siblingGbk);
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

bool NamingConditions::anyCharacterCondition() const {
    return !fixedChar->text().trimmed().isEmpty() || !avoided->text().trimmed().isEmpty() ||
           wantedElement->currentIndex() > 0 || levelOneOnly->isChecked() ||
           surnameChar->isChecked();
}

bool NamingConditions::anySet() const {
    return anyCharacterCondition() || !wantedChar->text().trimmed().isEmpty() ||
           tones->currentIndex() > 0 || neutral->isChecked() || charStrokesMin->value() > 0 ||
           charStrokesMax->value() > 0 || nameStrokesMin->value() > 0 ||
           nameStrokesMax->value() > 0 || !sibling->text().trimmed().isEmpty() ||
           twins->isChecked();
}

}  // namespace tovi::ui
