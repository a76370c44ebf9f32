#include "chart/qt/chart_tab.h"

#include <algorithm>

#include "calendar/birthplaces.h"
#include "calendar/calendar.h"
#include "calendar/solar_time.h"
#include "chart/chart_report.h"
#include "ui/controls.h"

namespace tovi::ui {

namespace {

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                    int w) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setFont(songFont(12));
    box->setGeometry(x, y, w, 22);
    return box;
}

}  // namespace

ChartTab::ChartTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("生辰八字"));
    inputGroup = new QGroupBox(QStringLiteral("输入出生日期"), this);
    inputGroup->setObjectName(QStringLiteral("分组框5"));
    inputGroup->setGeometry(8, 6, 731, 116);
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

    // The second row.
    leap = checkBox(inputGroup, QStringLiteral("选择框_闰月"), QStringLiteral("闰月"), 12, 56, 64);
    label(inputGroup, QStringLiteral("出生分："), 498, 58);
    minute = lineEdit(inputGroup, QStringLiteral("编辑框_出生分"), QString(), 560, 56, 40);
    minute->setMaxLength(4);
    minute->setPlaceholderText(QStringLiteral("0"));
    label(inputGroup, QStringLiteral("分"), 604, 58);
    hourUnknown = checkBox(inputGroup, QStringLiteral("选择框_时辰不详"),
                           QStringLiteral("时辰不详"), 632, 56, 90);
    label(inputGroup, QStringLiteral("出生地经度："), 86, 58);
    longitude = lineEdit(inputGroup, QStringLiteral("编辑框_出生地经度"), QString(), 172, 56, 62);
    longitude->setMaxLength(10);
    longitude->setPlaceholderText(QStringLiteral("不用"));
    longitude->setToolTip(QStringLiteral(
        "填写出生地的东经度数（如乌鲁木齐 87.6），按真太阳时排时柱和日柱；留空则按北京时间"));
    label(inputGroup, QStringLiteral("度(东经)"), 238, 58);
    summerTime = checkBox(inputGroup, QStringLiteral("选择框_夏令时"),
                          QStringLiteral("夏令时(减一小时)"), 318, 56, 150);
    summerTime->setToolTip(QStringLiteral(
        "1986-1991年夏季全国实行夏令时，钟表比北京时间快一小时；出生时间按当时钟点记录的请勾选"));

    // The third row.
    birthplace = new BirthplacePicker(inputGroup, 12, 84, 420);
    label(inputGroup, QStringLiteral("喜用神取法："), 440, 87);
    method = dropDown(inputGroup, QStringLiteral("组合框_喜用神取法"),
                      {QStringLiteral("扶抑"), QStringLiteral("调候"), QStringLiteral("综合")}, 0,
                      524, 85, 62);
    method->setToolTip(QStringLiteral(
        "评分、名字筛选和取名所用的喜用神：扶抑按八字强弱（默认），调候按出生月令的寒暖燥湿"
        "（《穷通宝鉴》），综合取两家都认可的第一个五行"));
    mostHours = checkBox(inputGroup, QStringLiteral("选择框_多数时辰"),
                         QStringLiteral("多数时辰即可"), 598, 85, 126);
    mostHours->setToolTip(QStringLiteral(
        "时辰不详时，名字筛选按十二个时辰逐一评分：不勾选只留每个时辰都高于最低评分的名字，"
        "勾选则多数时辰（至少7个）高于即可"));

    resultGroup = new QGroupBox(QStringLiteral("生辰八字及喜用神："), this);
    resultGroup->setObjectName(QStringLiteral("分组框_生成八字"));
    result = resultBox(resultGroup, QStringLiteral("编辑框_八字信息"), 29, kResultYellow);
    result->setPlainText(displayText(birthChartIntroduction()));

    connect(query, &QPushButton::clicked, this, &ChartTab::showBirthChart);
    for (QLineEdit* edit : {year, month, day, hour}) {
        connect(edit, &QLineEdit::textChanged, this, &ChartTab::updateChoices);
    }
    connect(calendar, &QComboBox::currentIndexChanged, this, &ChartTab::updateChoices);
    connect(hourUnknown, &QCheckBox::toggled, this, &ChartTab::updateChoices);
    connect(birthplace, &BirthplacePicker::placeChosen, this, &ChartTab::updateChoices);
    connect(birthplace->edit, &QLineEdit::textChanged, this, &ChartTab::updateChoices);
    updateChoices();
}

BirthTexts ChartTab::birthTexts() const {
    BirthTexts t;
    t.year = toGbk(year->text());
    t.month = toGbk(month->text());
    t.day = toGbk(day->text());
    t.hour = toGbk(hour->text());
    t.minute = toGbk(minute->text());
    t.lunar = calendar->currentIndex() == 1;
    t.leap = leap->isEnabled() && leap->isChecked();
    t.hourUnknown = hourUnknown->isChecked();
    t.longitude = toGbk(longitude->text());
    t.summerTime = summerTime->isEnabled() && summerTime->isChecked();
    t.place = birthplace->placeText();
    t.method = FavourableMethod(std::clamp(method->currentIndex(), 0, 2));
    t.mostHours = mostHours->isEnabled() && mostHours->isChecked();
    return t;
}

void ChartTab::updateChoices() {
    // The leap month exists only for a lunar year that has the typed month as its leap month.
    const int m = toWholeNumber(toGbk(month->text()));
    leap->setEnabled(calendar->currentIndex() == 1 && m >= 1 &&
                     leapMonthOf(toWholeNumber(toGbk(year->text()))) == m);
    hour->setEnabled(!hourUnknown->isChecked());
    minute->setEnabled(!hourUnknown->isChecked());
    mostHours->setEnabled(hourUnknown->isChecked());
    // A place chosen by name gives the longitude: the box shows it and waits; a name that finds
    // no place leaves the box as it was, for a longitude typed by hand.
    const BirthplaceChoice place = chooseBirthplace(birthplace->placeText());
    if (place.place != nullptr) {
        longitude->setText(QString::number(place.place->longitude, 'f', 2));
        longitude->setEnabled(false);
    } else {
        longitude->setEnabled(true);
    }
    const bool abroad = place.place != nullptr && !place.place->zone.empty();
    // Summer time is offered for a clock reading within one of its periods.
    BirthTexts clock = birthTexts();
    clock.summerTime = false;
    clock.longitude.clear();
    clock.place.clear();
    const BirthReading reading = readBirthTexts(clock);
    bool inSummer = false;
    if (reading.input && reading.input->hourKnown) {
        inSummer = summerTimePeriodOf(DateTime{reading.input->solarDate, reading.input->hour,
                                               reading.input->minute, 0})
                       .has_value();
    }
    // China's summer-time clock is no question for a clock abroad, which brings its own zone.
    summerTime->setEnabled(inSummer && !abroad);
}

void ChartTab::showBirthChart() {
    // A refused input leaves the message in place of a chart.
    const BirthChartResult report = birthChartReport(birthTexts());
    result->setPlainText(displayText(report.text));
}

}  // namespace tovi::ui
