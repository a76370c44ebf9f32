#include "chart/qt/chart_tab.h"

#include "chart/chart_report.h"
#include "shell/qt/controls.h"

namespace tovi::ui {

ChartTab::ChartTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("生辰八字"));
    inputGroup = new QGroupBox(QStringLiteral("输入出生日期"), this);
    inputGroup->setObjectName(QStringLiteral("分组框5"));
    inputGroup->setGeometry(8, 6, 731, 58);
    calendar = dropDown(inputGroup, QStringLiteral("组合框_八字阴阳历转换"),
                        {QStringLiteral("阳历"), QStringLiteral("阴历")}, 0, 10, 22, 62);
    struct Field {
        QLineEdit** edit;
        const char16_t* name;
        const char16_t* caption;
        const char16_t* unit;
        const char16_t* text;
        int width;
    };
    const Field fields[] = {
        {&year, u"编辑框_出生年", u"出生年：", u"年", u"1983", 62},
        {&month, u"编辑框_出生月", u"出生月：", u"月", u"2", 40},
        {&day, u"编辑框_出生日", u"出生日：", u"日", u"27", 40},
        {&hour, u"编辑框_出生时", u"出生时：", u"时", u"0", 40},
    };
    int x = 86;
    for (const Field& f : fields) {
        label(inputGroup, QString::fromUtf16(f.caption), x, 24);
        *f.edit = lineEdit(inputGroup, QString::fromUtf16(f.name), QString::fromUtf16(f.text),
                           x + 62, 22, f.width);
        (*f.edit)->setMaxLength(8);
        label(inputGroup, QString::fromUtf16(f.unit), x + 66 + f.width, 24);
        x += 98 + f.width;
    }
    query = button(inputGroup, QStringLiteral("按钮_生辰八字查询"), QStringLiteral("查询"), 648, 19,
                   72, 30);

    resultGroup = new QGroupBox(QStringLiteral("生辰八字及喜用神："), this);
    resultGroup->setObjectName(QStringLiteral("分组框_生成八字"));
    result = resultBox(resultGroup, QStringLiteral("编辑框_八字信息"), 29, kResultYellow);
    result->setPlainText(displayText(birthChartIntroduction()));

    connect(query, &QPushButton::clicked, this, &ChartTab::showBirthChart);
}

void ChartTab::showBirthChart() {
    const std::string report =
        birthChartReport(toGbk(year->text()), toGbk(month->text()), toGbk(day->text()),
                         toGbk(hour->text()), calendar->currentIndex() == 1);
    result->setPlainText(displayText(report));
}

}  // namespace tovi::ui
