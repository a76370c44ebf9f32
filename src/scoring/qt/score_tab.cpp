/*
 * Builds the scoring form and turns its fields into a request, from which the report and the
 * summary are made. A successful scoring stores the summary, the request and a printable page; the
 * print, PDF and share buttons work from these stored values, not from what the boxes hold at the
 * time of the click. The four buttons on the result frame are enabled only while there is a
 * summary. A verse handed in beforehand joins the summary if it belongs to the same given name.
 */
#include "scoring/qt/score_tab.h"

#include <QEvent>
#include <QMessageBox>
#include <algorithm>

#include "characters/name_input.h"
#include "platform/gbk.h"
#include "scoring/printable.h"
#include "scoring/qt/day_limit.h"
#include "scoring/qt/printing.h"
#include "scoring/qt/share_card_dialog.h"
#include "scoring/score_report.h"
#include "scoring/score_summary.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

constexpr int kButtonPadding = 6;  // pixels either side of a caption-line button's text

}  // namespace

// The percentages repeat the weights of weightedScore, so the two must change together. Full marks
// give 60 + 15 + 10 + 5 + 9 + 8 = 107; the low end is 7.5 for sound, 5 for meaning and the fixed
// 8, 20.5 in all, truncated to 20.
QString scoringIntroduction() {
    return QStringLiteral(
        "    用神、音、形、意、数这五象起名，一个人姓名的用字从生下来那一刻就限定了范围。"
        "本程序把一个名字放在孩子的生辰八字里来看，按下面六个方面评分，每一方面先按百分制打分，"
        "再按各自的分量合成总分。\n"
        "一、神象（占六成）：先由出生的年、月、日、时排出八字，找出八字所喜的五行（喜用神）。"
        "名字用字的五行正是喜用神的得满分；两个字中只有一个合喜用神时，"
        "按另一个字的五行与它的生克关系得60到100分；两个字都不合喜用神而彼此相克的得30分，其余不得"
        "分。\n"
        "二、音象（占一成半）：姓的末字与名的两个字读音声母相同，且同为n、l、z、c、s、zh、ch、sh"
        "之一时，读来拗口，只得50分；其余得100分。\n"
        "三、意象（占一成）：名字里有“死、亡、凶、煞、恶、无”这类字的只得50分；其余得100分。\n"
        "四、形象（占半成）：名字用字在本程序的吉祥字表里的加分：两个字都在表中得100分，"
        "只有第一个字在表中得50分。\n"
        "五、数象（合占近一成）：按康熙字典笔画算出人格、地格、总格、外格，再查81数理的吉凶，"
        "人格占3%，总格占4%，地格、外格各占1%。天格由姓氏决定，不计分。\n"
        "六、其它方面：以上合计之后再加8分作为基础分。所以一个名字的总分在20分到107分之间，"
        "90分以上可算很好，80分以上良好，60分以下则值得再斟酌。\n"
        "    填好姓、名和出生日期时辰，点“开始评分”即可看到详细结果。");
}

ScoreTab::ScoreTab(const CharacterTables& tables, QWidget* parent)
    : QWidget(parent), tables_(tables) {
    setObjectName(QStringLiteral("名字评分"));
    inputGroup = new QGroupBox(QStringLiteral("评分所需信息"), this);
    inputGroup->setObjectName(QStringLiteral("分组框8"));
    inputGroup->setGeometry(8, 6, 745, 58);
    label(inputGroup, QStringLiteral("姓："), 10, 24);
    surname =
        lineEdit(inputGroup, QStringLiteral("编辑框_评分姓"), QStringLiteral("王"), 38, 22, 56);
    // Longer than the two characters a box may hold, which leaves room for blanks; readTypedName
    // does the real check when scoring starts.
    surname->setMaxLength(8);
    label(inputGroup, QStringLiteral("名："), 104, 24);
    givenName =
        lineEdit(inputGroup, QStringLiteral("编辑框_评分名"), QStringLiteral("子涵"), 132, 22, 70);
    givenName->setMaxLength(8);
    calendar = dropDown(inputGroup, QStringLiteral("组合框_评分阴阳历转换"),
                        {QStringLiteral("阳历"), QStringLiteral("阴历")}, 0, 216, 22, 62);
    year = dropDown(inputGroup, QStringLiteral("组合框_评分年"), birthYearItems(), 9, 286, 22, 70);
    label(inputGroup, QStringLiteral("年"), 360, 24);
    month =
        dropDown(inputGroup, QStringLiteral("组合框_评分月"), numberItems(1, 12), 0, 380, 22, 50);
    label(inputGroup, QStringLiteral("月"), 434, 24);
    day = dropDown(inputGroup, QStringLiteral("组合框_评分日"), numberItems(1, 31), 0, 454, 22, 50);
    label(inputGroup, QStringLiteral("日"), 508, 24);
    hour =
        dropDown(inputGroup, QStringLiteral("组合框_评分时"), numberItems(0, 23), 9, 528, 22, 50);
    label(inputGroup, QStringLiteral("时"), 582, 24);
    start = button(inputGroup, QStringLiteral("按钮_开始评分"), QStringLiteral("开始评分"), 620, 19,
                   110, 30);
    // Has to come after the four drop-downs are made, since it reads their current values at once.
    limitDaysToMonth(year, month, day, calendar);

    resultGroup = new QGroupBox(
        QStringLiteral("评分显示(根据八字五行喜用神及名字音意、字意、形意、及五行数理综合评分)"),
        this);
    resultGroup->setObjectName(QStringLiteral("分组框_评分"));
    result = resultBox(resultGroup, QStringLiteral("编辑框_评分信息"), 16, kResultYellow);
    result->setPlainText(scoringIntroduction());
    // The star sits at the right end of the report frame's title line, wherever the frame ends.
    star = new QPushButton(QStringLiteral("☆收藏"), resultGroup);
    star->setObjectName(QStringLiteral("按钮_收藏"));
    // Nothing has been scored yet; scoreName enables this button and the other three.
    star->setEnabled(false);
    star->setFlat(true);
    star->setToolTip(QStringLiteral("收藏这个名字；已收藏时再点一次取消收藏"));
    // The filter places all four buttons, so the frame must not be resized before the last of them
    // has been created below.
    resultGroup->installEventFilter(this);
    connect(star, &QPushButton::clicked, this, &ScoreTab::starClicked);
    print = new QPushButton(QStringLiteral("打印"), resultGroup);
    print->setObjectName(QStringLiteral("按钮_评分打印"));
    pdf = new QPushButton(QStringLiteral("存PDF"), resultGroup);
    pdf->setObjectName(QStringLiteral("按钮_评分PDF"));
    for (QPushButton* b : {print, pdf}) {
        b->setEnabled(false);
        b->setFlat(true);
    }
    // The page is read at the moment of the click, so it is the one from the latest successful
    // scoring.
    connect(print, &QPushButton::clicked, this, [this] { printHtml(printable_, this); });
    connect(pdf, &QPushButton::clicked, this, [this] {
        savePdfAs(printable_,
                  QStringLiteral("%1%2的评分.pdf")
                      .arg(fromGbk(scored_.surname), fromGbk(scored_.givenName)),
                  this);
    });

    share = new QPushButton(QStringLiteral("生成分享图"), resultGroup);
    share->setObjectName(QStringLiteral("按钮_生成分享图"));
    share->setEnabled(false);
    share->setFlat(true);
    share->setToolTip(
        QStringLiteral("把名字、拼音、寓意、出处、评分和名字体检做成一张图，"
                       "方便发到家人的手机上；也可复制成文字"));
    connect(share, &QPushButton::clicked, this, &ScoreTab::openShareCard);
    // Four buttons share the caption's line: a narrower side padding than the skin's keeps them
    // clear of the caption.
    for (QPushButton* b : {star, print, pdf, share})
        b->setStyleSheet(QStringLiteral("QPushButton { padding-left: %1px; padding-right: %1px; }")
                             .arg(kButtonPadding));

    connect(start, &QPushButton::clicked, this, &ScoreTab::scoreName);
}

// Empty until a name has been scored, and again after a scoring that gave no summary.
std::optional<ShareCard> ScoreTab::shareCard(bool withBirth) const {
    if (!summary_) return std::nullopt;
    return shareCardOf(*summary_, scored_, withBirth);
}

void ScoreTab::openShareCard() {
    if (!summary_) return;
    // The callback holds its own copies of the summary and the request, so an open window keeps
    // showing its name when another one is scored in the tab. The tab is passed as the window's
    // parent.
    auto* window = new ShareCardDialog(
        [summary = *summary_, request = scored_](bool withBirth) {
            return std::vector<ShareCard>{shareCardOf(summary, request, withBirth)};
        },
        QStringLiteral("%1%2.png").arg(fromGbk(scored_.surname), fromGbk(scored_.givenName)), this);
    window->show();
}

void ScoreTab::scoreName() {
    ScoreRequest request;
    // Chinese characters only, at most two in each box, blanks around them trimmed.
    const TypedName typedSurname = readTypedName(surname->text().toStdString(), NamePart::Surname);
    const TypedName typedGiven =
        readTypedName(givenName->text().toStdString(), NamePart::GivenName);
    // With an error in both boxes only the surname's is shown. A box that is empty without an
    // error gets the general request to fill in the form. Either way the previous result and its
    // buttons stay as they were.
    const std::string refused = !typedSurname.error.empty() ? typedSurname.error : typedGiven.error;
    if (!refused.empty() || typedSurname.empty() || typedGiven.empty()) {
        QMessageBox::information(
            window(), QStringLiteral("友情提示："),
            refused.empty() ? QStringLiteral("请将相关信息填写") : fromGbk(refused));
        return;
    }
    request.surname = typedSurname.gbk;
    request.givenName = typedGiven.gbk;
    request.yearText = toGbk(year->currentText());
    request.monthText = toGbk(month->currentText());
    request.dayText = toGbk(day->currentText());
    request.hourText = toGbk(hour->currentText());
    request.lunar = calendar->currentIndex() == 1;
    // Runs once the form's own fields are in the request and before the report and the summary are
    // made, so that both work from the same birth choices.
    if (birthChoices) takeBirthChoices(request, birthChoices());
    const auto report = buildScoreReport(tables_, request);
    // No summary for a birth moment that cannot be read: the report is then its message alone.
    auto summary = summarizeScore(tables_, request);
    for (QPushButton* b : {star, print, pdf, share}) b->setEnabled(summary.has_value());
    // The verse was set for one given name, and both sides are GBK, so a plain comparison tells
    // whether it still applies. After the given name is edited the old verse is left out; a
    // changed surname does not matter.
    if (summary && !verse_.empty() && request.givenName == verseGiven_) {
        summary->verse = verse_;
        summary->versePoem = versePoem_;
    }
    // Assigned even when empty, so that a failed scoring also blocks the share card. The request,
    // score and printable page below keep their last successful values in that case, out of reach
    // behind the disabled buttons.
    summary_ = summary;
    if (summary) {
        scored_ = request;
        scoredScore_ = summary->parts.score;
        const std::string title =
            utf8FromGbkLenient(request.surname + request.givenName) + "的评分报告";
        printable_ = QString::fromStdString(
            reportHtml(title, scoreSummaryText(*summary), report.value_or(std::string())));
    }
    // The summary a parent reads first, then the full report unchanged.
    result->setPlainText(displayText((summary ? scoreSummaryText(*summary) : std::string()) +
                                     report.value_or(std::string())));
    // Comes last, so that listeners find the stored summary, request and score and the displayed
    // text already up to date.
    if (summary) emit nameScored();
}

// Only stores the verse: it shows up from the next scoring on, so it has to be set before
// scoreName runs. An empty verse removes the earlier one.
void ScoreTab::setVerse(const QString& givenName, const QString& verse, const QString& poem) {
    verseGiven_ = toGbk(givenName);
    verse_ = toGbk(verse);
    versePoem_ = toGbk(poem);
}

void ScoreTab::showStarred(bool starred) {
    star->setText(starred ? QStringLiteral("★已收藏") : QStringLiteral("☆收藏"));
}

bool ScoreTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == resultGroup && event->type() == QEvent::Resize) {
        // From the frame's right end leftwards, each button as wide as its text: clear of the
        // frame's caption even in the narrowest window.
        const auto widthOf = [](QPushButton* b, const QString& text) {
            return b->fontMetrics().horizontalAdvance(text) + 2 * kButtonPadding + 6;
        };
        // Works from the right edge: in a frame 745 wide the star ends at 737, and if it is 60
        // wide it starts at 677 and the PDF button ends at 673. Read from the left, the order is
        // share, print, PDF, star.
        int right = resultGroup->width() - 8;
        for (QPushButton* b : {star, pdf, print, share}) {
            // The star gets the width of its longer caption, because showStarred changes the text
            // without a new layout.
            const int w = b == star ? std::max(widthOf(b, QStringLiteral("☆收藏")),
                                               widthOf(b, QStringLiteral("★已收藏")))
                                    : widthOf(b, b->text());
            b->setGeometry(right - w, 0, w, 22);
            right -= w + 4;
        }
    }
    // The resize is not consumed, so the frame still handles it itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovi::ui
