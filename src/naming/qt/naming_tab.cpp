#include "naming/qt/naming_tab.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <iterator>

#include "characters/character_query.h"
#include "characters/name_input.h"
#include "namecheck/name_check.h"
#include "namecheck/name_check_report.h"
#include "naming/generate_names.h"
#include "naming/proposal_list.h"
#include "naming/qt/family_listing.h"
#include "naming/qt/verse_listing.h"
#include "naming/sibling_names.h"
#include "naming/verse_filtering.h"
#include "naming/verse_names.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "scoring/printable.h"
#include "scoring/qt/day_limit.h"
#include "scoring/qt/printing.h"
#include "ui/controls.h"
#include "ui/window_memory.h"

namespace tovi::ui {

QString birthFrameCaption(int calendarIndex) {
    return calendarIndex == 1
               ? QStringLiteral("填写出生日期（农历/阴历）-按八字喜用神及五行数理筛选")
               : QStringLiteral("填写出生日期（公历/阳历）-按八字喜用神及五行数理筛选");
}

NamingTab::NamingTab(const CharacterTables& tables, QWidget* parent)
    : QWidget(parent), tables_(tables) {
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

    filterGroup = new QGroupBox(birthFrameCaption(0), this);
    filterGroup->setObjectName(QStringLiteral("分组框4"));
    filterGroup->setGeometry(6, 40, 600, 52);
    filter = new QCheckBox(QStringLiteral("筛选"), filterGroup);
    filter->setObjectName(QStringLiteral("选择框_名字八字筛选"));
    filter->setGeometry(6, 20, 52, 24);
    // The calendar first: it says how the date after it is read.
    calendar = dropDown(filterGroup, QStringLiteral("组合框_取名阴阳历"),
                        {QStringLiteral("阳历"), QStringLiteral("阴历")}, 0, 60, 20, 56);
    calendar->setToolTip(QStringLiteral("出生日期是阳历还是阴历；与“生辰八字”“名字评分”页相同"));
    year = dropDown(filterGroup, QStringLiteral("组合框_年"), birthYearItems(), 9, 120, 20, 62);
    label(filterGroup, QStringLiteral("年"), 184, 22);
    month = dropDown(filterGroup, QStringLiteral("组合框_月"), numberItems(1, 12), 0, 202, 20, 48);
    label(filterGroup, QStringLiteral("月"), 252, 22);
    day = dropDown(filterGroup, QStringLiteral("组合框_日"), numberItems(1, 31), 0, 270, 20, 48);
    label(filterGroup, QStringLiteral("日"), 320, 22);
    hour = dropDown(filterGroup, QStringLiteral("组合框_时"), numberItems(0, 23), 9, 338, 20, 48);
    label(filterGroup, QStringLiteral("时"), 388, 22);
    minimumScore =
        dropDown(filterGroup, QStringLiteral("组合框_评分"),
                 {QStringLiteral("评分"), QStringLiteral("90以上"), QStringLiteral("80以上"),
                  QStringLiteral("70以上"), QStringLiteral("60以上")},
                 2, 406, 20, 84);
    connect(calendar, &QComboBox::currentIndexChanged, this,
            [this](int index) { filterGroup->setTitle(birthFrameCaption(index)); });
    limitDaysToMonth(year, month, day, calendar);
    avoidPopular = new QCheckBox(QStringLiteral("避开爆款名"), filterGroup);
    avoidPopular->setObjectName(QStringLiteral("选择框_避开爆款名"));
    avoidPopular->setGeometry(494, 20, 104, 24);
    avoidPopular->setToolTip(
        QStringLiteral("不列出全国或各地公布的新生儿名字前十名，以及全国重名最多的姓名"
                       "（据公安部户政管理研究中心《全国姓名报告》和各地公安发布的名单）。"));

    start =
        button(this, QStringLiteral("按钮_开始取名"), QStringLiteral("开始起名"), 620, 46, 120, 40);
    names = sideMarginResultBox(this, QStringLiteral("编辑框_姓名显示"), 29, kResultYellow);
    names->viewport()->installEventFilter(this);
    // The list takes the keyboard too: Tab into it, arrows choose a name, Enter opens its
    // report, Space stars it, Ctrl+C copies the list.
    names->installEventFilter(this);
    names->setFocusPolicy(Qt::StrongFocus);
    names->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    names->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(names, &QWidget::customContextMenuRequested, this, &NamingTab::showListMenu);
    runFont_ = names->font();
    names->setToolTip(
        QStringLiteral("点击名字看它的评分；点名字后的☆收藏（变成★），再点★取消收藏。\n"
                       "读音不雅的名字不会列出；带红色波浪线的名字，读音在一些口音里可能"
                       "引起误会，点击名字可在“名字评分”页的名字体检里看原因。\n"
                       "键盘：方向键选名字，回车看评分，空格收藏；右键可复制、打印或导出名单。"));
    names->viewport()->setCursor(Qt::PointingHandCursor);
    moreConditions =
        button(this, QStringLiteral("按钮_更多条件"), QStringLiteral("更多条件"), 436, 8, 120, 26);
    // The skin's side padding leaves too little room for "更多条件（已设）" in the button's width.
    moreConditions->setStyleSheet(QStringLiteral("padding-left: 2px; padding-right: 2px;"));
    source = dropDown(this, QStringLiteral("组合框_起名方式"), namingSourceItems(), 0, 562, 10, 96);
    source->setToolTip(
        QStringLiteral("诗词起名：名字的字按原句的先后取自《诗经》《楚辞》、唐诗或宋词的同一句，"
                       "每个名字附上原句和出处；不宜的字和读音不雅的名字不会列出。"));
    listSummary = label(this, QString(), 664, 2, 90, 36);
    listSummary->setObjectName(QStringLiteral("标签_取名结果"));
    listSummary->setWordWrap(true);
    label(this, QStringLiteral("字义"), 14, 102)->setObjectName(QStringLiteral("标签_字义"));
    meaningWords = lineEdit(this, QStringLiteral("编辑框_字义"), QString(), 50, 98, 214);
    meaningWords->setMaxLength(32);
    meaningWords->setPlaceholderText(QStringLiteral("如：光 明，多个字义用空格隔开"));
    findByMeaning =
        button(this, QStringLiteral("按钮_按字义找"), QStringLiteral("按字义找"), 272, 96, 96, 26);
    findByMeaning->setToolTip(
        QStringLiteral("在诗词起名的名字里找：原句或名字用字的寓意含有每个字义的名字"));
    connect(findByMeaning, &QPushButton::clicked, this, &NamingTab::findNamesByMeaning);
    connect(meaningWords, &QLineEdit::returnPressed, this, &NamingTab::findNamesByMeaning);
    connect(moreConditions, &QPushButton::clicked, this, [this] {
        NamingConditions* window = conditions();
        window->show();
        window->raise();
        window->activateWindow();
    });

    connect(start, &QPushButton::clicked, this, &NamingTab::generateNames);
    // A list made for another sex or length would mislead: it goes as soon as they change.
    connect(sex, &QComboBox::currentIndexChanged, this, &NamingTab::clearProposals);
    connect(nameLength, &QComboBox::currentIndexChanged, this, &NamingTab::clearProposals);
    connect(source, &QComboBox::currentIndexChanged, this, &NamingTab::clearProposals);

    // The Tab key goes through the inputs as they stand, left to right and top to bottom.
    QWidget* order[] = {sex,    nameLength,   surname,      moreConditions, source,
                        filter, calendar,     year,         month,          day,
                        hour,   minimumScore, avoidPopular, start,          names};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

NamingConditions* NamingTab::conditions() {
    if (conditions_ == nullptr) {
        conditions_ = new NamingConditions(this);
        // The button says when conditions are set, so that a short list is never a puzzle.
        connect(conditions_, &NamingConditions::changed, this, [this] {
            moreConditions->setText(conditions_->anySet() ? QStringLiteral("更多条件（已设）")
                                                          : QStringLiteral("更多条件"));
        });
    }
    return conditions_;
}

namespace {

// The names from the classics are many and each comes with its line: the list shows the first
// ones, in a font that fits a line of verse beside the name.
constexpr std::size_t kShownVerseNames = 1000;
constexpr int kVerseFontPixels = 17;

// The line beside the controls: how many names, and the favourable element when they are scored.
QString summaryText(std::size_t count, bool scored, const std::string& favourable) {
    QString text = QStringLiteral("共%1个名字").arg(count);
    if (scored)
        text += QStringLiteral("\n喜用神：%1")
                    .arg(favourable.empty() ? QStringLiteral("无") : fromGbk(favourable));
    return text;
}

constexpr QChar kHollowStar(0x2606);  // ☆
constexpr QChar kFilledStar(0x2605);  // ★

// One proposal as the box shows it: the full name, its score when scored, its star, then two
// blanks. A two-digit score gets a figure space in front, so that every cell of a run is equally
// wide.
QString proposalCell(const Proposal& p) {
    QString cell = fromGbk(p.fullName());
    if (p.score) {
        constexpr QChar kFigureSpace(0x2007);
        cell += kFigureSpace;
        if (*p.score < 100) cell += kFigureSpace;
        cell += QString::number(*p.score) + QStringLiteral("分");
    }
    return cell + kHollowStar + QStringLiteral("  ");
}

}  // namespace

void NamingTab::forgetList(const QString& shownInstead) {
    twinsShown_ = false;
    proposals_.clear();
    verseShown_.clear();
    cellStarts_.clear();
    starPositions_.clear();
    starred_.clear();
    nameCell_.clear();
    keyboardProposal_ = -1;
    useListFont(false);
    // The text that replaces the list takes the box's plain format, not that of the place
    // last clicked (an underlined name, a gold star).
    names->setCurrentCharFormat(QTextCharFormat());
    names->setPlainText(shownInstead);
    fitNamesToLines();
}

void NamingTab::clearProposals() {
    if (proposals_.empty() && nameCell_.isEmpty()) return;
    forgetList(QString());
    listSummary->clear();
}

void NamingTab::showRefusal(const std::string& gbkMessage) {
    forgetList(fromGbk(gbkMessage));
    listSummary->setText(QStringLiteral("未生成名字"));
}

QString NamingTab::proposalPoem(int index) const {
    if (index < 0 || std::size_t(index) >= verseShown_.size()) return QString();
    return fromGbk(versePoemText(verseShown_[std::size_t(index)]));
}

int NamingTab::proposalAt(int position) const {
    if (cellStarts_.empty() || position < 0) return -1;
    const auto next = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), position);
    const int index = int(next - cellStarts_.begin()) - 1;
    if (index < 0) return -1;
    // The star and the two blanks after a name belong to no name; the place just after its last
    // character (a click on that character's right half) does.
    return position <= starPosition(index) ? index : -1;
}

int NamingTab::starPosition(int index) const {
    if (!starPositions_.empty()) return starPositions_[std::size_t(index)];
    const int end = (index + 1 < int(cellStarts_.size()) ? cellStarts_[index + 1]
                                                         : names->document()->characterCount() - 1);
    return end - 3;
}

int NamingTab::starAt(QPoint point) const {
    if (cellStarts_.empty()) return -1;
    const int position = names->cursorForPosition(point).position();
    const auto next = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), position);
    const int index = int(next - cellStarts_.begin()) - 1;
    if (index < 0) return -1;
    // The star's box on screen, from the places before and after it, a little wider for an
    // easier hit.
    QTextCursor cursor(names->document());
    cursor.setPosition(starPosition(index));
    const QRect before = names->cursorRect(cursor);
    cursor.setPosition(starPosition(index) + 1);
    const QRect after = names->cursorRect(cursor);
    if (before.top() != after.top()) return -1;
    constexpr int kSlack = 2;
    const QRect star(QPoint(before.left() - kSlack, before.top()),
                     QPoint(after.left() + kSlack, before.bottom()));
    return star.contains(point) ? index : -1;
}

std::string NamingTab::twinOf(int index) const {
    const std::size_t other = std::size_t(index) ^ 1u;
    if (!twinsShown_ || index < 0 || other >= proposals_.size()) return {};
    return proposals_[other].givenName;
}

bool NamingTab::isStarred(int index) const {
    return index >= 0 && index < int(starred_.size()) && starred_[std::size_t(index)];
}

void NamingTab::showStarred(int index, bool starred) {
    if (index < 0 || index >= int(starred_.size())) return;
    starred_[std::size_t(index)] = starred;
    QTextCharFormat format;
    // A kept name's star stands out in gold; a hollow one stays quiet.
    format.setForeground(starred ? QColor(230, 140, 0) : QColor(150, 150, 150));
    QTextCursor cursor(names->document());
    cursor.setPosition(starPosition(index));
    cursor.setPosition(starPosition(index) + 1, QTextCursor::KeepAnchor);
    cursor.insertText(QString(starred ? kFilledStar : kHollowStar), format);
}

void NamingTab::refreshStars() {
    if (proposals_.empty()) return;
    const std::vector<bool> kept =
        starredOf ? starredOf(shownRequest_, proposals_) : std::vector<bool>(proposals_.size());
    QTextCursor edit(names->document());
    edit.beginEditBlock();
    for (std::size_t i = 0; i < proposals_.size() && i < kept.size(); ++i) {
        if (kept[i] != starred_[i]) showStarred(int(i), kept[i]);
    }
    edit.endEditBlock();
}

bool NamingTab::readRequest(NamingRequest& request, bool /*verses*/) {
    // Chinese characters only, at most two, blanks around them trimmed.
    const TypedName typed = readTypedName(surname->text().toStdString(), NamePart::Surname);
    if (typed.gbk.empty()) {
        QMessageBox::information(
            window(), QStringLiteral("友情提示："),
            typed.error.empty() ? QStringLiteral("请填写姓氏") : fromGbk(typed.error));
        return false;
    }
    request.surname = typed.gbk;
    request.sexIndex = sex->currentIndex();
    request.lengthIndex = nameLength->currentIndex();
    request.minimumScoreIndex = minimumScore->currentIndex();
    request.filter = filter->isChecked();
    request.avoidPopular = avoidPopular->isChecked();
    request.yearText = toGbk(year->currentText());
    request.monthText = toGbk(month->currentText());
    request.dayText = toGbk(day->currentText());
    request.hourText = toGbk(hour->currentText());
    // The further choices first: taking them builds the other tabs, which restores the stored
    // calendar choice when that has not happened yet.
    const BirthTexts choices = birthChoices ? birthChoices() : BirthTexts{};
    request.lunar = calendar->currentIndex() == 1;
    if (birthChoices) takeBirthChoices(request, choices);
    // The further filters apply to both ways of naming.
    const std::string refused = conditions()->readFilters(request.filters);
    if (!refused.empty()) {
        showRefusal(refused);
        return false;
    }
    return true;
}

void NamingTab::findNamesByMeaning() {
    const std::string typed = toGbk(meaningWords->text());
    std::string bad;
    const auto words = readMeaningWords(typed, bad);
    // A word that is not Chinese text gets the character query's notice; nothing else changes.
    if (!words) {
        QMessageBox::information(window(), QStringLiteral("友情提示："),
                                 fromGbk(bad + characterNotFoundText()));
        return;
    }
    if (words->empty()) {
        QMessageBox::information(window(), QStringLiteral("友情提示："),
                                 QStringLiteral("请填写要找的字义，如：光 明"));
        return;
    }
    NamingRequest request;
    if (!readRequest(request, true)) return;
    // The search is among names from the classics: the usual lists give way to all collections.
    if (source->currentIndex() == 0) source->setCurrentIndex(1);
    generateVerseNames(request, *words);
}

void NamingTab::generateNames() {
    twinsShown_ = false;
    NamingRequest request;
    const bool verses = source->currentIndex() > 0;
    if (!readRequest(request, verses)) return;
    // The family applies to both ways of naming.
    std::string sibling;
    bool twins = false;
    std::string refused = conditions()->readFamily(sibling, twins);
    if (!refused.empty()) {
        showRefusal(refused);
        return;
    }
    if (verses) {
        generateVerseNames(request, {}, sibling, twins);
        return;
    }
    refused = conditions()->read(request.constraints);
    if (!refused.empty()) {
        showRefusal(refused);
        return;
    }
    if (!sibling.empty() || twins) {
        generateFamilyNames(request, sibling, twins, false);
        return;
    }
    start->setEnabled(false);
    listSummary->clear();
    forgetList(QStringLiteral("请稍后..."));
    names->repaint();
    // Keeps the window repainting while many candidates are scored.
    const auto keepResponsive = [] {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const NamingResult result = tovi::generateNames(tables_, request, keepResponsive);
    // A birth moment that cannot be read, or conditions that leave no name: the reason instead
    // of a list.
    if (result.birthInvalid || !result.message.empty()) {
        showRefusal(result.birthInvalid ? result.text : result.message);
        start->setEnabled(true);
        return;
    }
    proposals_ = result.proposals;
    shownRequest_ = request;
    cellStarts_.clear();
    starPositions_.clear();
    cellStarts_.reserve(proposals_.size());
    QString shown;
    for (const Proposal& p : proposals_) {
        cellStarts_.push_back(int(shown.size()));
        shown += proposalCell(p);
    }
    // Every cell of a run is equally wide; the first one sets the line width.
    if (!proposals_.empty()) nameCell_ = proposalCell(proposals_.front());
    fitNamesToLines();
    names->setCurrentCharFormat(QTextCharFormat());
    names->setPlainText(shown);
    // A doubtful name is underlined instead of showing its mark, so that every cell keeps the
    // same width and the run still wraps only between names.
    QTextCharFormat doubtful;
    doubtful.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    doubtful.setUnderlineColor(Qt::red);
    // A famous person's or character's name: a quiet dotted line, a note rather than a doubt.
    QTextCharFormat namesake;
    namesake.setUnderlineStyle(QTextCharFormat::DotLine);
    namesake.setUnderlineColor(QColor(40, 90, 200));
    QTextCursor cursor(names->document());
    // One edit for all the formats: the box lays its text out once, not after each of them.
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < proposals_.size(); ++i) {
        // A famous namesake's mark alone is no doubt about the name.
        const auto& marks = proposals_[i].marks;
        if (marks.empty()) continue;
        const bool warned = std::find(marks.begin(), marks.end(), warnedNameMark()) != marks.end();
        cursor.setPosition(cellStarts_[i]);
        cursor.setPosition(cellStarts_[i] + int(fromGbk(proposals_[i].fullName()).size()),
                           QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(warned ? doubtful : namesake);
    }
    starred_.assign(proposals_.size(), false);
    // Every star starts hollow and grey; the kept names' stars are then filled.
    QTextCharFormat quiet;
    quiet.setForeground(QColor(150, 150, 150));
    for (std::size_t i = 0; i < proposals_.size(); ++i) {
        cursor.setPosition(starPosition(int(i)));
        cursor.setPosition(starPosition(int(i)) + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(quiet);
    }
    refreshStars();
    cursor.endEditBlock();
    listSummary->setText(summaryText(proposals_.size(), result.scored, result.favourable));
    // An unknown hour: every hour was scored, which the note tells.
    if (!result.note.empty())
        listSummary->setText(QStringLiteral("共%1个名字\n按十二时辰评分").arg(proposals_.size()));
    listSummary->setToolTip(fromGbk(result.note));
    start->setEnabled(true);
}

void NamingTab::generateVerseNames(const NamingRequest& naming,
                                   const std::vector<std::string>& meanings,
                                   const std::string& sibling, bool twins) {
    // The conditions choose among the usual lists' characters; the classics have their own.
    NamingConstraints set;
    if (conditions_ != nullptr && (!conditions_->read(set).empty() || set.any())) {
        showRefusal(gbk("诗词起名不按“更多条件”选字，请先清除更多条件"));
        return;
    }
    if (!sibling.empty() || twins) {
        generateFamilyNames(naming, sibling, twins, true);
        return;
    }
    start->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto keepResponsive = [] {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const VerseNamingRequest request{naming, collectionOfSource(source->currentIndex()), meanings};
    VerseNamingResult result =
        verseNames(tables_, verseCorpus(), versePool(), request, keepResponsive);
    if (naming.filters.any()) keepFiltered(result.names, naming.surname, naming.filters);
    QApplication::restoreOverrideCursor();
    start->setEnabled(true);
    if (result.birthInvalid) {
        showRefusal(result.message);
        return;
    }
    // No candidate: said in a message box, and the list on show stays as it is.
    if (result.names.empty()) {
        QMessageBox::information(window(), QStringLiteral("友情提示："),
                                 meanings.empty() ? QStringLiteral("没有找到合适的名字")
                                                  : QStringLiteral("没有找到含有这些字义的名字"));
        return;
    }
    // A list of every line's names would run to tens of thousands of lines: the first ones (the
    // best ones when scored) are shown.
    const std::size_t shown = std::min(result.names.size(), kShownVerseNames);
    const std::vector<VerseName> verses(result.names.begin(), result.names.begin() + long(shown));
    proposals_.clear();
    proposals_.reserve(shown);
    for (const VerseName& name : verses)
        proposals_.push_back(verseProposal(naming.surname, name, naming.filter));
    nameCell_.clear();
    useListFont(true);
    fitNamesToLines();
    QString heading;
    if (shown < result.names.size()) {
        heading = naming.filter ? QStringLiteral(
                                      "共%1个名字，这里列出最宜作名字的%2个（先看用字和出处，"
                                      "同等的再看评分）：")
                                : QStringLiteral(
                                      "共%1个名字，这里列出最宜作名字的%2个（先看用字和出处；"
                                      "勾选“筛选”可在同等的名字里按评分排序）：");
        heading = heading.arg(result.names.size()).arg(shown);
    }
    const VerseListing listing = showVerseNames(names, proposals_, verses, heading);
    verseShown_ = verses;
    cellStarts_ = listing.starts;
    starPositions_ = listing.stars;
    shownRequest_ = naming;
    starred_.assign(proposals_.size(), false);
    refreshStars();
    listSummary->setText(summaryText(result.names.size(), naming.filter, result.favourable));
}

void NamingTab::generateFamilyNames(const NamingRequest& naming, const std::string& sibling,
                                    bool twins, bool verses) {
    start->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FamilyRequest request;
    request.naming = naming;
    request.sibling = sibling;
    request.twins = twins;
    request.verses = verses;
    if (verses) request.collection = collectionOfSource(source->currentIndex());
    const FamilyResult result = familyNames(tables_, request);
    QApplication::restoreOverrideCursor();
    start->setEnabled(true);
    const std::size_t lines = twins ? result.pairs.size() : result.names.size();
    if (result.birthInvalid || lines == 0) {
        showRefusal(result.message.empty() ? gbk("没有找到合适的名字") : result.message);
        return;
    }
    const std::size_t shown = std::min(lines, kShownVerseNames);
    proposals_ = familyProposals(naming.surname, result, shown);
    twinsShown_ = twins;
    nameCell_.clear();
    useListFont(true);
    fitNamesToLines();
    QString heading =
        twins ? QStringLiteral("双胞胎成对的名字共%1对").arg(lines)
              : QStringLiteral("与“%1”成对的名字共%2个").arg(fromGbk(sibling)).arg(lines);
    if (shown < lines) heading += QStringLiteral("，这里列出前%1个").arg(shown);
    heading += QStringLiteral("：");
    const FamilyListing listing = showFamilyNames(names, proposals_, result, shown, heading);
    cellStarts_ = listing.starts;
    starPositions_ = listing.stars;
    shownRequest_ = naming;
    starred_.assign(proposals_.size(), false);
    refreshStars();
    QString summary =
        twins ? QStringLiteral("共%1对名字").arg(lines) : QStringLiteral("共%1个名字").arg(lines);
    if (result.scored)
        summary +=
            QStringLiteral("\n喜用神：%1")
                .arg(result.favourable.empty() ? QStringLiteral("无") : fromGbk(result.favourable));
    listSummary->setText(summary);
}

void NamingTab::useListFont(bool verses) {
    QFont font = runFont_;
    if (verses) font.setPixelSize(kVerseFontPixels);
    if (names->font() != font) names->setFont(font);
}

bool NamingTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == names && event->type() == QEvent::KeyPress &&
        listKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (watched == names && event->type() == QEvent::FocusIn && keyboardProposal_ < 0) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            setKeyboardProposal(0);
    }
    if (watched == names->viewport() && event->type() == QEvent::MouseButtonPress)
        keyboardProposal_ = -1;
    if (watched == names->viewport() && event->type() == QEvent::Resize) fitNamesToLines();
    if (watched == names->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag that selected text is no click on a name.
        if (mouse->button() == Qt::LeftButton && !names->textCursor().hasSelection()) {
            const QPoint point = mouse->position().toPoint();
            const int star = starAt(point);
            const int index =
                star >= 0 ? -1 : proposalAt(names->cursorForPosition(point).position());
            if (star >= 0) emit starToggled(star);
            if (index >= 0) {
                const Proposal& p = proposals_[std::size_t(index)];
                emit proposalChosen(fromGbk(p.surname), fromGbk(p.givenName), fromGbk(p.extra),
                                    proposalPoem(index));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NamingTab::fitNamesToLines() {
    constexpr qreal kMargin = 4;  // the text's usual distance from the box's edges
    auto* box = static_cast<SideMarginBox*>(names);
    int side = 0;
    perLine_ = 1;
    if (!nameCell_.isEmpty()) {
        const QFontMetricsF metrics(names->font());
        const qreal cell = metrics.horizontalAdvance(nameCell_);
        const qreal blanks = metrics.horizontalAdvance(QStringLiteral("  "));
        // The width the text would have without side margins.
        const qreal width = names->viewport()->width() + 2 * box->sideMargin() - 2 * kMargin;
        // k names fit on a line when the k-th one ends inside it; its blanks may hang over.
        const int perLine = std::max(1, int((width + blanks) / cell));
        perLine_ = perLine;
        const qreal used = perLine * cell - blanks;
        // Two pixels to spare, so that rounding never pushes the last name's end outside.
        side = std::max(0, int((width - used) / 2) - 1);
    }
    // The margins go beside the text only, so that the names start just below the box's top.
    if (names->document()->documentMargin() != kMargin)
        names->document()->setDocumentMargin(kMargin);
    box->setSideMargin(side);
}

}  // namespace tovi::ui
