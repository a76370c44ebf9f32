#include "naming/qt/naming_tab.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>

#include "naming/generate_names.h"
#include "naming/name_check_report.h"
#include "shell/qt/controls.h"

namespace tovi::ui {

NamingTab::NamingTab(const CharacterTables& tables, std::function<bool()> lunarChosen,
                     QWidget* parent)
    : QWidget(parent), tables_(tables), lunarChosen_(std::move(lunarChosen)) {
    setObjectName(QStringLiteral("宝宝取名"));
    label(this, QStringLiteral("性别"), 14, 12)->setObjectName(QStringLiteral("标签16"));
    sex = dropDown(this, QStringLiteral("组合框_性别"),
                   {QStringLiteral("男"), QStringLiteral("女")}, 0, 50, 10, 64);
    label(this, QStringLiteral("名字个数"), 134, 12)->setObjectName(QStringLiteral("标签17"));
    nameLength = dropDown(this, QStringLiteral("组合框_名字个数"),
                          {QStringLiteral("二字"), QStringLiteral("三字")}, 0, 196, 10, 74);
    label(this, QStringLiteral("姓氏"), 290, 12)->setObjectName(QStringLiteral("标签18"));
    surname = lineEdit(this, QStringLiteral("编辑框_性氏"), QString(), 326, 10, 100);
    surname->setMaxLength(16);

    filterGroup =
        new QGroupBox(QStringLiteral("填写出生日期（公历/阳历）-按八字喜用神及五行数理筛选"), this);
    filterGroup->setObjectName(QStringLiteral("分组框4"));
    filterGroup->setGeometry(6, 40, 600, 52);
    filter = new QCheckBox(QStringLiteral("筛选"), filterGroup);
    filter->setObjectName(QStringLiteral("选择框_名字八字筛选"));
    filter->setGeometry(10, 20, 56, 24);
    year = dropDown(filterGroup, QStringLiteral("组合框_年"), birthYearItems(), 9, 70, 20, 74);
    label(filterGroup, QStringLiteral("年"), 148, 22);
    month = dropDown(filterGroup, QStringLiteral("组合框_月"), numberItems(1, 12), 0, 168, 20, 52);
    label(filterGroup, QStringLiteral("月"), 224, 22);
    day = dropDown(filterGroup, QStringLiteral("组合框_日"), numberItems(1, 31), 0, 244, 20, 52);
    label(filterGroup, QStringLiteral("日"), 300, 22);
    hour = dropDown(filterGroup, QStringLiteral("组合框_时"), numberItems(0, 23), 9, 320, 20, 52);
    label(filterGroup, QStringLiteral("时"), 376, 22);
    minimumScore =
        dropDown(filterGroup, QStringLiteral("组合框_评分"),
                 {QStringLiteral("评分"), QStringLiteral("90以上"), QStringLiteral("80以上"),
                  QStringLiteral("70以上"), QStringLiteral("60以上")},
                 2, 404, 20, 90);

    start =
        button(this, QStringLiteral("按钮_开始取名"), QStringLiteral("开始起名"), 620, 46, 120, 40);
    names = resultBox(this, QStringLiteral("编辑框_姓名显示"), 29, kResultYellow);
    names->viewport()->installEventFilter(this);
    names->setToolTip(
        QStringLiteral("读音不雅的名字不会列出；名字后带※的，读音在一些口音里可能引起误会，"
                       "可在“名字评分”页的名字体检里看原因。"));

    connect(start, &QPushButton::clicked, this, &NamingTab::generateNames);
}

void NamingTab::generateNames() {
    NamingRequest request;
    request.surname = toGbk(surname->text());
    if (request.surname.empty()) {
        QMessageBox::information(window(), QStringLiteral("友情提示："),
                                 QStringLiteral("请填写姓氏"));
        return;
    }
    start->setEnabled(false);
    nameCell_.clear();
    fitNamesToLines();
    names->setPlainText(QStringLiteral("请稍后..."));
    names->repaint();
    request.sexIndex = sex->currentIndex();
    request.lengthIndex = nameLength->currentIndex();
    request.minimumScoreIndex = minimumScore->currentIndex();
    request.filter = filter->isChecked();
    request.yearText = toGbk(year->currentText());
    request.monthText = toGbk(month->currentText());
    request.dayText = toGbk(day->currentText());
    request.hourText = toGbk(hour->currentText());
    request.lunar = lunarChosen_ && lunarChosen_();
    if (birthChoices) takeBirthChoices(request, birthChoices());
    // Keeps the window repainting while many candidates are scored.
    const auto keepResponsive = [] {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const NamingResult result = tovi::generateNames(tables_, request, keepResponsive);
    // A doubtful name is shown underlined instead of with its mark, so that every name keeps the
    // same width and the run still wraps only between names.
    const QString marked = displayText(result.text);
    const QString mark = displayText(warnedNameMark());
    QString shown;
    QList<std::pair<int, int>> underlined;  // start and length of each doubtful name
    int nameStart = 0;
    for (int i = 0; i < marked.size(); ++i) {
        if (marked.mid(i, mark.size()) == mark) {
            underlined.append({nameStart, int(shown.size()) - nameStart});
            i += int(mark.size()) - 1;
            continue;
        }
        shown += marked[i];
        if (shown.endsWith(QLatin1String("  "))) nameStart = int(shown.size());
    }
    // A run of names holds no line break; each name is followed by two blanks.
    const int gap = shown.indexOf(QLatin1String("  "));
    if (gap > 0 && !shown.contains(QLatin1Char('\n'))) nameCell_ = shown.left(gap + 2);
    fitNamesToLines();
    names->setPlainText(shown);
    QTextCharFormat doubtful;
    doubtful.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    doubtful.setUnderlineColor(Qt::red);
    QTextCursor cursor(names->document());
    for (const auto& [at, length] : underlined) {
        cursor.setPosition(at);
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(doubtful);
    }
    start->setEnabled(true);
}

bool NamingTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == names->viewport() && event->type() == QEvent::Resize) fitNamesToLines();
    return QWidget::eventFilter(watched, event);
}

void NamingTab::fitNamesToLines() {
    constexpr qreal kMargin = 4;  // the text's usual distance from the box's edges
    qreal margin = kMargin;
    if (!nameCell_.isEmpty()) {
        const QFontMetricsF metrics(names->font());
        const qreal cell = metrics.horizontalAdvance(nameCell_);
        const qreal blanks = metrics.horizontalAdvance(QStringLiteral("  "));
        const qreal width = names->viewport()->width() - 2 * kMargin;
        // k names fit on a line when the k-th one ends inside it; its blanks may hang over.
        const int perLine = std::max(1, int((width + blanks) / cell));
        const qreal used = perLine * cell - blanks;
        // Two pixels to spare, so that rounding never pushes the last name's end outside.
        margin = std::max(kMargin, kMargin + (width - used) / 2 - 1);
    }
    if (names->document()->documentMargin() != margin) names->document()->setDocumentMargin(margin);
}

}  // namespace tovi::ui
