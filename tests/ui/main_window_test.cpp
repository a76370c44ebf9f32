// The real main window, driven through its controls: every tab gives the core's text, the
// inputs survive a restart through a real config.ini, the layout follows the window, the About
// window fades in and a second copy is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <future>
#include <memory>

#include "app/qt/main_window.h"
#include "characters/character_query.h"
#include "characters/qt/character_tab.h"
#include "chart/chart_report.h"
#include "chart/qt/birthplace_picker.h"
#include "chart/qt/chart_tab.h"
#include "content/articles.h"
#include "content/qt/articles_tab.h"
#include "favourites/qt/comparison_window.h"
#include "favourites/qt/favourites_window.h"
#include "namecheck/standard_chars.h"
#include "naming/generate_names.h"
#include "naming/name_constraints.h"
#include "naming/qt/naming_tab.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "scoring/name_score.h"
#include "scoring/qt/printing.h"
#include "scoring/qt/score_tab.h"
#include "scoring/score_report.h"
#include "scoring/score_summary.h"
#include "support/cli_runner.h"
#include "support/message_catcher.h"
#include "support/text_literals.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

namespace fs = std::filesystem;
using testing_text::g;

// The core returns GBK bytes while the text boxes hold QString. Expected texts pass through
// displayText, so that both sides are compared in the same form.
QString shown(const std::string& gbkText) {
    return displayText(gbkText);
}

// Each test has a directory of its own, so its settings and favourites are not seen by another
// test. A restart is played by destroying the window and calling start() again, which finds the
// files the first window left there.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time apart:
        // LayoutFollowsTheWindow in process 4711 uses "tovi-window-4711-LayoutFollowsTheWindow".
        dir = fs::temp_directory_path() /
              ("tovi-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // With the default every tab exists when this returns, so a test may use chart, score or
    // articles at once. With AfterFirstPaint those tabs are built later, and a test has to wait
    // for hiddenTabsBuilt() or cause the building itself.
    std::unique_ptr<MainWindow> start(HiddenTabs hiddenTabs = HiddenTabs::WithWindow) {
        auto w = std::make_unique<MainWindow>(hiddenTabs);
        StartupOptions options;
        options.singleInstance = false;
        options.refuseDebugger = false;
        options.directory = dir.string() + "/";
        EXPECT_TRUE(w->initMainWindow(options));
        return w;
    }
    // Gives the raw bytes, which are GBK with CRLF line ends, so searches in them go through g().
    // A missing file and an empty one both give an empty string.
    std::string config() const { return readWholeFile((dir / "config.ini").string()).value_or(""); }

    fs::path dir;
};

TEST_F(MainWindowTest, ControlsCarryTheirNamesAndTheTabsTheirCaptions) {
    auto w = start();
    EXPECT_EQ(w->tabs->objectName(), QStringLiteral("高级选择夹1"));
    ASSERT_EQ(w->tabs->count(), 5);
    const char16_t* captions[] = {u"宝宝取名", u"生辰八字", u"名字评分", u"汉字五行", u"取名知识"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w->tabs->tabText(i), QString::fromUtf16(captions[i]));
    for (const char16_t* name : {u"组合框_性别",
                                 u"组合框_名字个数",
                                 u"编辑框_性氏",
                                 u"选择框_名字八字筛选",
                                 u"组合框_年",
                                 u"组合框_评分",
                                 u"按钮_开始取名",
                                 u"编辑框_姓名显示",
                                 u"编辑框_出生年",
                                 u"编辑框_八字信息",
                                 u"编辑框_评分姓",
                                 u"组合框_评分阴阳历转换",
                                 u"编辑框_评分信息",
                                 u"编辑框_汉字五行输入",
                                 u"按钮_查询汉字五行",
                                 u"列表框_取名知识",
                                 u"分隔条_定位参考",
                                 u"编辑框_取名知识",
                                 u"工具条1",
                                 u"状态条_新闻",
                                 u"新闻背景画板",
                                 u"新闻显示链接框",
                                 u"时钟_定时检查新闻文件",
                                 u"时钟_新闻滚动时钟",
                                 u"时钟_内存释放",
                                 u"时钟_升级检测"}) {
        // Looks for a QObject and not a QWidget, because the list names timers as well as
        // controls.
        EXPECT_NE(w->findChild<QObject*>(QString::fromUtf16(name)), nullptr)
            << QString::fromUtf16(name).toStdString();
    }
    // The seven buttons, then 收藏夹.
    ASSERT_EQ(w->toolbar->actions().size(), 8);
    EXPECT_EQ(w->toolbar->actions()[7]->text(), QStringLiteral("收藏夹"));
    // The intervals are in milliseconds: 5 seconds, 20 seconds, and 600000 / 60000 = 10 minutes.
    EXPECT_EQ(w->newsCheckTimer->interval(), 5000);
    EXPECT_EQ(w->updateCheckTimer->interval(), 20000);
    EXPECT_EQ(w->memoryReleaseTimer->interval(), 600000);
    EXPECT_FALSE(w->newsScrollTimer->isActive());
    EXPECT_TRUE(w->naming->names->isReadOnly());
    EXPECT_TRUE(w->naming->names->toPlainText().startsWith(QStringLiteral("    古人云：")));
    // The year lists run from 1980 to ten years past this year; the first item keeps its place.
    EXPECT_EQ(w->naming->year->itemText(0), QStringLiteral("1980"));
    // Item and year differ by 1980, so item 40 is 2020. The settings file stores the item's index
    // and not the year, so a list with another first year would give stored files another meaning.
    EXPECT_EQ(w->naming->year->itemText(40), QStringLiteral("2020"));
    EXPECT_EQ(w->score->year->count(), w->naming->year->count());
    EXPECT_GT(w->naming->year->count(), 50);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Tovi宝宝取名系统-电脑取名软件 ")));
}

TEST_F(MainWindowTest, EveryTabWritesTheCoresText) {
    auto w = start();
    const CharacterTables& tables = characterTables();

    auto* naming = w->naming;
    naming->surname->setText(QStringLiteral("王"));
    naming->filter->setChecked(true);
    naming->year->setCurrentText(QStringLiteral("2024"));
    naming->month->setCurrentText(QStringLiteral("3"));
    naming->day->setCurrentText(QStringLiteral("15"));
    naming->hour->setCurrentText(QStringLiteral("9"));
    naming->minimumScore->setCurrentIndex(2);
    naming->start->click();
    NamingRequest request;
    request.surname = g("王");
    request.filter = true;
    request.minimumScoreIndex = 2;
    request.yearText = "2024";
    request.monthText = "3";
    request.dayText = "15";
    request.hourText = "9";
    const NamingResult names = generateNames(tables, request);
    ASSERT_FALSE(names.proposals.empty());
    // Each name with its score and a hollow star, highest first; two-digit scores padded to the
    // width of three.
    QString expected;
    for (const Proposal& p : names.proposals) {
        const QString pad =
            *p.score < 100 ? QStringLiteral("\u2007\u2007") : QStringLiteral("\u2007");
        expected +=
            fromGbk(p.fullName()) + pad + QString::number(*p.score) + QStringLiteral("分☆  ");
    }
    EXPECT_EQ(naming->names->toPlainText(), expected);
    EXPECT_EQ(naming->listSummary->text(), QStringLiteral("共%1个名字\n喜用神：%2")
                                               .arg(names.proposals.size())
                                               .arg(fromGbk(names.favourable)));
    EXPECT_TRUE(naming->start->isEnabled());

    w->chart->year->setText(QStringLiteral("2002"));
    w->chart->month->setText(QStringLiteral("8"));
    w->chart->day->setText(QStringLiteral("8"));
    w->chart->hour->setText(QStringLiteral("08"));
    w->chart->query->click();
    BirthTexts birth;
    birth.year = "2002", birth.month = "8", birth.day = "8", birth.hour = "08";
    EXPECT_EQ(w->chart->result->toPlainText(), shown(birthChartReport(birth).text));
    w->chart->calendar->setCurrentIndex(1);
    w->chart->query->click();
    birth.lunar = true;
    EXPECT_EQ(w->chart->result->toPlainText(), shown(birthChartReport(birth).text));
    w->chart->calendar->setCurrentIndex(0);

    w->score->surname->setText(QStringLiteral("王"));
    w->score->givenName->setText(QStringLiteral("子涵"));
    w->score->year->setCurrentText(QStringLiteral("2024"));
    w->score->month->setCurrentText(QStringLiteral("3"));
    w->score->day->setCurrentText(QStringLiteral("15"));
    w->score->hour->setCurrentText(QStringLiteral("9"));
    w->score->start->click();
    ScoreRequest score;
    score.surname = g("王"), score.givenName = g("子涵");
    score.yearText = "2024", score.monthText = "3", score.dayText = "15", score.hourText = "9";
    EXPECT_EQ(
        w->score->result->toPlainText(),
        shown(scoreSummaryText(*summarizeScore(tables, score)) + *buildScoreReport(tables, score)));

    w->characters->input->setText(QStringLiteral("龍 湾 明"));
    w->characters->query->click();
    EXPECT_EQ(w->characters->result->toPlainText(),
              shown(queryCharacterElements(tables, g("龍 湾 明"), true)));
    EXPECT_TRUE(w->characters->result->toPlainText().contains(
        QStringLiteral("明------属 水   拼音： míng   笔画： 8\n　　寓意：聪明睿智，光明磊落\n")));
    EXPECT_TRUE(w->characters->result->toPlainText().startsWith(QStringLiteral("龙------属 火")));
}

// A click on a proposed name opens its report, for the naming tab's birth date and hour, on the
// scoring tab; a new sex or length clears the list made for the old one.
TEST_F(MainWindowTest, AClickOnAProposalOpensItsReport) {
    auto w = start();
    // The window has to be shown, because the click further down is aimed at a pixel of the
    // laid-out text.
    w->show();
    auto* naming = w->naming;
    naming->surname->setText(QStringLiteral("王"));
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(true);
    naming->year->setCurrentText(QStringLiteral("2002"));
    naming->month->setCurrentText(QStringLiteral("8"));
    naming->day->setCurrentText(QStringLiteral("8"));
    naming->hour->setCurrentText(QStringLiteral("0"));
    naming->minimumScore->setCurrentIndex(2);
    naming->start->click();
    // The test uses the third name, index 2, and so must not go on with a shorter list.
    ASSERT_GT(naming->proposals().size(), 3u);
    QApplication::processEvents();

    // The third name: click the middle of its first character.
    const Proposal chosen = naming->proposals()[2];
    const QString text = naming->names->toPlainText();
    // proposalAt() counts in characters of the document, so the place of the name in the plain
    // text can be handed to it directly.
    const int at = int(text.indexOf(fromGbk(chosen.fullName())));
    ASSERT_GE(at, 0);
    EXPECT_EQ(naming->proposalAt(at), 2);
    EXPECT_EQ(naming->proposalAt(at + 5), 2);  // 王XX, figure space, the score's first digit
    QTextCursor cursor(naming->names->document());
    cursor.setPosition(at);
    // The cursor's rectangle lies at the left edge of the character. The click goes 6 pixels to
    // its right, inside the first character and not on the border to the name before.
    const QRect r = naming->names->cursorRect(cursor);
    QTest::mouseClick(naming->names->viewport(), Qt::LeftButton, {},
                      QPoint(r.x() + 6, r.center().y()));
    EXPECT_EQ(w->tabs->currentWidget(), w->score);
    EXPECT_EQ(w->score->surname->text(), QStringLiteral("王"));
    EXPECT_EQ(w->score->givenName->text(), fromGbk(chosen.givenName));
    EXPECT_EQ(w->score->year->currentText(), QStringLiteral("2002"));
    EXPECT_EQ(w->score->hour->currentText(), QStringLiteral("0"));
    ScoreRequest request;
    request.surname = g("王");
    request.givenName = chosen.givenName;
    request.yearText = "2002", request.monthText = "8", request.dayText = "8";
    request.hourText = "0";
    EXPECT_TRUE(w->score->result->toPlainText().startsWith(
        shown(scoreSummaryText(*summarizeScore(characterTables(), request)))));
    EXPECT_TRUE(w->score->result->toPlainText().endsWith(
        shown(*buildScoreReport(characterTables(), request))));
    // The blanks between two names belong to neither.
    const int blank = int(text.indexOf(QStringLiteral("  ")));
    // Two ordinary spaces divide the names, while the padding before a score is made of figure
    // spaces and does not match the search. The search therefore finds the gap after the first
    // name, and blank + 1 is its second space.
    EXPECT_EQ(naming->proposalAt(blank + 1), -1);
    // A position before the text belongs to no name, and the answer is -1 rather than the first
    // entry.
    EXPECT_EQ(naming->proposalAt(-1), -1);

    naming->sex->setCurrentIndex(1);
    EXPECT_TRUE(naming->names->toPlainText().isEmpty());
    // The text and the stored proposals have to be emptied together; otherwise a click could open
    // a name that is no longer shown.
    EXPECT_TRUE(naming->proposals().empty());
    EXPECT_TRUE(naming->listSummary->text().isEmpty());
    EXPECT_EQ(naming->proposalAt(0), -1);
}

// The "更多条件": a fixed character, avoided sounds, level-1 characters; bad input is refused on
// the tab.
TEST_F(MainWindowTest, ConditionsNarrowTheProposals) {
    auto w = start();
    auto* naming = w->naming;
    naming->surname->setText(QStringLiteral("王"));
    naming->nameLength->setCurrentIndex(1);
    naming->moreConditions->click();
    EXPECT_TRUE(naming->conditions()->isVisible());
    naming->conditions()->fixedChar->setText(QStringLiteral("嘉"));
    naming->conditions()->fixedPlace->setCurrentIndex(1);
    naming->conditions()->avoided->setText(QStringLiteral("明"));
    EXPECT_EQ(naming->moreConditions->text(), QStringLiteral("更多条件（已设）"));
    naming->conditions()->close->click();
    naming->start->click();
    ASSERT_FALSE(naming->proposals().empty());
    for (const Proposal& p : naming->proposals()) {
        EXPECT_EQ(p.givenName.substr(2), g("嘉"));
        EXPECT_FALSE(soundsAlike(p.givenName.substr(0, 2), g("明"))) << p.givenName;
    }
    EXPECT_EQ(naming->listSummary->text(),
              QStringLiteral("共%1个名字").arg(naming->proposals().size()));

    naming->conditions()->fixedChar->setText(QStringLiteral("a"));
    naming->start->click();
    EXPECT_TRUE(naming->proposals().empty());
    EXPECT_TRUE(naming->names->toPlainText().startsWith(QStringLiteral("字辈")));
    EXPECT_EQ(naming->listSummary->text(), QStringLiteral("未生成名字"));
    EXPECT_EQ(naming->proposalAt(0), -1);
    EXPECT_TRUE(naming->start->isEnabled());

    // Only level-1 characters: a shorter list, each proposed character at level 1.
    naming->conditions()->clearAll->click();
    naming->conditions()->levelOneOnly->setChecked(true);
    EXPECT_EQ(naming->moreConditions->text(), QStringLiteral("更多条件（已设）"));
    naming->start->click();
    ASSERT_GT(naming->proposals().size(), 1000u);
    EXPECT_LT(naming->proposals().size(), 1891u);
    for (const Proposal& p : naming->proposals()) {
        EXPECT_EQ(standardLevel(p.givenName.substr(0, 2)), 1) << p.givenName;
        EXPECT_EQ(standardLevel(p.givenName.substr(2, 2)), 1) << p.givenName;
    }

    naming->conditions()->clearAll->click();
    EXPECT_FALSE(naming->conditions()->levelOneOnly->isChecked());
    EXPECT_EQ(naming->moreConditions->text(), QStringLiteral("更多条件"));
    naming->start->click();
    // The 1,891 different names of the list: after 王 the name check blocks none of them.
    EXPECT_EQ(naming->proposals().size(), 1891u);
}

// A scored name kept with its star, marked and annotated in the favourites window, survives a
// restart and goes out to a CSV file and back.
TEST_F(MainWindowTest, FavouritesAreKeptAcrossARestart) {
    {
        auto w = start();
        EXPECT_FALSE(w->score->star->isEnabled());
        w->score->surname->setText(QStringLiteral("王"));
        w->score->givenName->setText(QStringLiteral("子涵"));
        w->score->year->setCurrentText(QStringLiteral("2002"));
        w->score->month->setCurrentText(QStringLiteral("8"));
        w->score->day->setCurrentText(QStringLiteral("8"));
        w->score->hour->setCurrentText(QStringLiteral("0"));
        w->score->start->click();
        EXPECT_EQ(w->score->star->text(), QStringLiteral("☆收藏"));
        w->score->star->click();
        EXPECT_EQ(w->score->star->text(), QStringLiteral("★已收藏"));
        w->score->star->click();  // a second click lets the name go, a third keeps it again
        EXPECT_EQ(w->score->star->text(), QStringLiteral("☆收藏"));
        w->score->star->click();
        EXPECT_EQ(w->score->star->text(), QStringLiteral("★已收藏"));
        w->score->givenName->setText(QStringLiteral("浩然"));
        w->score->start->click();
        EXPECT_EQ(w->score->star->text(), QStringLiteral("☆收藏"));
        w->score->star->click();

        w->onToolbarClick(7);
        FavouritesWindow* window = w->favouritesWindow();
        ASSERT_TRUE(window->isVisible());
        ASSERT_EQ(window->rowCount(), 2);
        EXPECT_EQ(window->cellText(0, FavouritesWindow::Name), QStringLiteral("王子涵"));
        EXPECT_EQ(window->cellText(0, FavouritesWindow::Score),
                  QString::number(nameScore(g("王"), g("子涵"), Date{2002, 8, 8}, 0)));
        EXPECT_EQ(window->cellText(0, FavouritesWindow::Birth),
                  QStringLiteral("2002年8月8日 0时（阳历）"));
        // What the name reports say: 子 and 涵 are both among the newborns' 50 commonest
        // characters.
        EXPECT_TRUE(window->cellText(0, FavouritesWindow::Popularity)
                        .contains(QStringLiteral("常见用字组合")))
            << window->cellText(0, FavouritesWindow::Popularity).toStdString();
        auto* model = window->table->model();
        EXPECT_TRUE(model->setData(model->index(1, FavouritesWindow::Mother), Qt::Checked,
                                   Qt::CheckStateRole));
        EXPECT_TRUE(
            model->setData(model->index(1, FavouritesWindow::Note), QStringLiteral("妈妈最喜欢")));
    }
    auto w = start();
    auto all = w->favourites().all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[1].motherMark);
    EXPECT_FALSE(all[1].fatherMark);
    EXPECT_EQ(all[1].note, g("妈妈最喜欢"));

    // A double click on a name opens its report with its own birth data.
    w->score->year->setCurrentText(QStringLiteral("2024"));
    w->onToolbarClick(7);
    FavouritesWindow* window = w->favouritesWindow();
    emit window->table->doubleClicked(window->table->model()->index(1, FavouritesWindow::Name));
    EXPECT_EQ(w->tabs->currentWidget(), w->score);
    EXPECT_EQ(w->score->givenName->text(), QStringLiteral("浩然"));
    EXPECT_EQ(w->score->year->currentText(), QStringLiteral("2002"));
    EXPECT_EQ(w->score->star->text(), QStringLiteral("★已收藏"));

    const QString csv = QString::fromStdString((dir / "收藏.csv").string());
    EXPECT_EQ(window->exportTo(csv), QString());
    window->table->setCurrentIndex(window->table->model()->index(0, 0));
    {
        MessageCatcher sure(QMessageBox::Yes);  // a removal is confirmed first
        window->removeEntry->click();
    }
    EXPECT_EQ(window->rowCount(), 1);
    // The import runs on a worker behind a progress bar and says what it did.
    const auto importAndWait = [&](const QString& file) {
        QSignalSpy finished(window, &FavouritesWindow::importFinished);
        EXPECT_TRUE(window->startImport(file));
        EXPECT_TRUE(window->findChild<QProgressDialog*>(QStringLiteral("进度框_收藏导入")));
        EXPECT_TRUE(finished.count() == 1 || finished.wait(20000));
        // The summary is shown too, without holding the window up.
        auto* box = window->findChild<QMessageBox*>(QStringLiteral("消息框_收藏导入"));
        EXPECT_TRUE(box != nullptr && box->isVisible());
        if (box != nullptr) box->done(QMessageBox::Ok);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return finished.isEmpty() ? QString() : finished.at(0).at(0).toString();
    };
    EXPECT_EQ(importAndWait(csv),
              QStringLiteral("新加入1个名字；更新了0个已收藏名字的分数、备注或标记；"
                             "1个已收藏的名字没有变化；跳过0条记录。"));
    EXPECT_EQ(window->rowCount(), 2);
    EXPECT_EQ(w->favourites().all().size(), 2u);
    // A file that is no export changes nothing and says why.
    replaceFileAtomically((dir / "bad.csv").string(), "姓,名\n王,子涵\n");
    EXPECT_TRUE(importAndWait(QString::fromStdString((dir / "bad.csv").string()))
                    .startsWith(QStringLiteral("没有导入任何名字：第1行")));
    EXPECT_EQ(w->favourites().all().size(), 2u);

    // A note for an entry that another copy of the program has just removed is not saved: the
    // window says so and shows what is stored.
    {
        FavouritesStore other;
        other.open((dir / kFavouritesFileName).string());
        ASSERT_TRUE(other.remove(window->favouriteAt(0).id));
    }
    // Its row still gives its own texts, without a birth to report.
    const Favourite gone = window->favouriteAt(0);
    EXPECT_EQ(fromGbk(gone.fullName()), window->cellText(0, FavouritesWindow::Name));
    EXPECT_TRUE(gone.yearText.empty());
    auto* model = window->table->model();
    MessageCatcher catcher;
    EXPECT_FALSE(model->setData(model->index(0, FavouritesWindow::Note), QStringLiteral("迟了")));
    QTRY_COMPARE(window->rowCount(), 1);
    EXPECT_EQ(catcher.text, QStringLiteral("收藏夹没能保存这次修改。"));
    EXPECT_EQ(w->favourites().all().size(), 1u);
}

// A favourite keeps the whole birth input of the scoring (the chart tab's minute and birthplace
// for the same date) and brings it back when its report is opened again.
TEST_F(MainWindowTest, FavouritesKeepTheWholeBirthInput) {
    auto w = start();
    w->score->surname->setText(QStringLiteral("王"));
    w->score->givenName->setText(QStringLiteral("子涵"));
    w->score->year->setCurrentText(QStringLiteral("2002"));
    w->score->month->setCurrentText(QStringLiteral("8"));
    w->score->day->setCurrentText(QStringLiteral("8"));
    w->score->hour->setCurrentText(QStringLiteral("0"));
    // The scoring tab's date has to reach the chart tab first, because the chart's minute and
    // birthplace count for a scoring only when both tabs hold the same date.
    ASSERT_EQ(w->chart->year->text(), QStringLiteral("2002"));
    w->chart->minute->setText(QStringLiteral("30"));
    w->chart->longitude->setText(QStringLiteral("87.6"));
    w->score->start->click();
    w->score->star->click();
    auto all = w->favourites().all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].minuteText, "30");
    EXPECT_EQ(all[0].longitudeText, "87.6");
    // The entry keeps the score that the tab showed, which was reckoned with the minute and the
    // longitude.
    EXPECT_EQ(all[0].score, w->score->scoredScore());

    // At Beijing time it is another entry, not starred.
    w->chart->minute->clear();
    w->chart->longitude->clear();
    w->score->start->click();
    // Name, date and hour are unchanged, but minute and longitude are part of what makes an entry
    // the same. Without them the scoring matches no favourite.
    EXPECT_EQ(w->score->star->text(), QStringLiteral("☆收藏"));

    w->onToolbarClick(7);
    FavouritesWindow* window = w->favouritesWindow();
    EXPECT_EQ(window->cellText(0, FavouritesWindow::Birth),
              QStringLiteral("2002年8月8日 0时30分（阳历，经度87.6，真太阳时）"));
    emit window->table->doubleClicked(window->table->model()->index(0, FavouritesWindow::Name));
    // Both fields were cleared above, so these texts can only have come from the stored entry.
    EXPECT_EQ(w->chart->minute->text(), QStringLiteral("30"));
    EXPECT_EQ(w->chart->longitude->text(), QStringLiteral("87.6"));
    // The boxes on the chart tab are not enough: the scoring that the double click runs must
    // itself have used the two values, or its score would differ from the stored one.
    EXPECT_EQ(w->score->scored().minuteText, "30");
    EXPECT_EQ(w->score->scored().longitudeText, "87.6");
    EXPECT_EQ(w->score->scoredScore(), all[0].score);
    EXPECT_EQ(w->score->star->text(), QStringLiteral("★已收藏"));
    window->close();
}

// A star after each proposed name keeps it among the favourites with the list's birth data, and
// lets it go again; the stars follow the favourites wherever they change, and across a restart.
TEST_F(MainWindowTest, StarsOnProposedNames) {
    const auto clickStar = [](NamingTab* naming, int index) {
        QTextCursor cursor(naming->names->document());
        cursor.setPosition(naming->starPosition(index));
        const QRect before = naming->names->cursorRect(cursor);
        cursor.setPosition(naming->starPosition(index) + 1);
        const QRect after = naming->names->cursorRect(cursor);
        const QPoint middle((before.left() + after.left()) / 2, before.center().y());
        EXPECT_EQ(naming->starAt(middle), index);
        QTest::mouseClick(naming->names->viewport(), Qt::LeftButton, {}, middle);
    };
    const auto run = [](NamingTab* naming) {
        naming->surname->setText(QStringLiteral("王"));
        naming->nameLength->setCurrentIndex(1);
        naming->filter->setChecked(true);
        naming->year->setCurrentText(QStringLiteral("2002"));
        naming->month->setCurrentText(QStringLiteral("8"));
        naming->day->setCurrentText(QStringLiteral("8"));
        naming->hour->setCurrentText(QStringLiteral("0"));
        naming->minimumScore->setCurrentIndex(2);
        naming->start->click();
        QApplication::processEvents();
    };
    Proposal kept;
    {
        auto w = start();
        w->show();
        auto* naming = w->naming;
        run(naming);
        ASSERT_GT(naming->proposals().size(), 3u);
        // A filled star takes the room of a hollow one, so the run keeps its even cells.
        const QFontMetricsF metrics(naming->names->font());
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("★")),
                  metrics.horizontalAdvance(QStringLiteral("☆")));
        for (std::size_t i = 0; i < naming->proposals().size(); ++i) {
            ASSERT_FALSE(naming->isStarred(int(i)));
            ASSERT_EQ(naming->names->document()->characterAt(naming->starPosition(int(i))),
                      QChar(0x2606));
        }
        EXPECT_EQ(naming->proposalAt(naming->starPosition(1) + 1), -1);

        clickStar(naming, 1);
        kept = naming->proposals()[1];
        EXPECT_EQ(w->tabs->currentWidget(), naming) << "a star is no click on the name";
        EXPECT_TRUE(naming->isStarred(1));
        EXPECT_EQ(naming->names->document()->characterAt(naming->starPosition(1)), QChar(0x2605));
        auto all = w->favourites().all();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].fullName(), kept.fullName());
        EXPECT_EQ(all[0].score, *kept.score);
        EXPECT_EQ(all[0].yearText + all[0].monthText + all[0].dayText + "/" + all[0].hourText,
                  "200288/0");

        // Let go, kept again; the scoring tab shows the same name starred.
        clickStar(naming, 1);
        EXPECT_FALSE(naming->isStarred(1));
        EXPECT_TRUE(w->favourites().all().empty());
        clickStar(naming, 1);
        clickStar(naming, 2);
        EXPECT_EQ(w->favourites().all().size(), 2u);
        const QString text = naming->names->toPlainText();
        QTextCursor cursor(naming->names->document());
        cursor.setPosition(int(text.indexOf(fromGbk(kept.fullName()))));
        const QRect r = naming->names->cursorRect(cursor);
        QTest::mouseClick(naming->names->viewport(), Qt::LeftButton, {},
                          QPoint(r.x() + 6, r.center().y()));
        EXPECT_EQ(w->tabs->currentWidget(), w->score);
        EXPECT_EQ(w->score->star->text(), QStringLiteral("★已收藏"));

        // Removed in the favourites window: the star empties.
        w->onToolbarClick(7);
        FavouritesWindow* window = w->favouritesWindow();
        ASSERT_EQ(window->rowCount(), 2);
        window->table->setCurrentIndex(window->table->model()->index(1, 0));
        {
            MessageCatcher sure(QMessageBox::Yes);
            window->removeEntry->click();
        }
        EXPECT_TRUE(naming->isStarred(1));
        EXPECT_FALSE(naming->isStarred(2));
        window->close();
    }
    // After a restart the same list shows the kept name starred; for another birth it is not.
    auto w = start();
    w->show();
    run(w->naming);
    ASSERT_EQ(w->naming->proposals()[1].fullName(), kept.fullName());
    EXPECT_TRUE(w->naming->isStarred(1));
    EXPECT_FALSE(w->naming->isStarred(2));
    w->naming->hour->setCurrentText(QStringLiteral("1"));
    w->naming->start->click();
    for (std::size_t i = 0; i < w->naming->proposals().size(); ++i)
        EXPECT_FALSE(w->naming->isStarred(int(i))) << i;

    // Without the filter a starred name is scored for the birth data shown.
    w->naming->filter->setChecked(false);
    w->naming->start->click();
    ASSERT_FALSE(w->naming->proposals()[0].score.has_value());
    clickStar(w->naming, 0);
    const auto all = w->favourites().all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].hourText, "1");
    EXPECT_EQ(all[1].score, nameScore(all[1].surname, all[1].givenName, Date{2002, 8, 8}, 1));
}

// Two favourites side by side, and the report and the comparison as A4 PDF files.
TEST_F(MainWindowTest, CompareAndPdf) {
    auto w = start();
    // The order fixes the rows used below: 子涵 is row 0, 浩然 row 1 and 嘉懿 row 2.
    for (const QString& given :
         {QStringLiteral("子涵"), QStringLiteral("浩然"), QStringLiteral("嘉懿")}) {
        w->score->surname->setText(QStringLiteral("王"));
        w->score->givenName->setText(given);
        w->score->start->click();
        w->score->star->click();
    }
    ASSERT_EQ(w->favourites().all().size(), 3u);
    // The report's buttons stay clear of its frame's caption in the narrowest window.
    w->show();
    w->resize(kDesignWidth, kDesignHeight);
    w->layoutMainWindow();
    w->tabs->setCurrentWidget(w->score);
    QApplication::processEvents();
    // A button still at 0 has not been placed yet, and the comparison with the caption would then
    // mean nothing.
    ASSERT_GT(w->score->print->x(), 0);
    const QFontMetrics metrics(w->score->resultGroup->font());
    // The caption's measured width and 16 pixels more must end to the left of the first button.
    EXPECT_LT(metrics.horizontalAdvance(w->score->resultGroup->title()) + 16, w->score->print->x());
    const QString reportPdf = QString::fromStdString((dir / "报告.pdf").string());
    ASSERT_TRUE(writePdf(w->score->printableHtml(), reportPdf));
    // rfind with start 0 can match at the very beginning only, so 0 means that the file begins
    // with the PDF mark. A missing file is read as an empty string and gives npos.
    EXPECT_EQ(readWholeFile(reportPdf.toStdString()).value_or("").rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(w->score->printableHtml().contains(QStringLiteral("评分摘要")));
    EXPECT_TRUE(w->score->printableHtml().contains(QStringLiteral("总评分为")));

    w->onToolbarClick(7);
    FavouritesWindow* window = w->favouritesWindow();
    window->table->selectRow(0);
    {
        MessageCatcher catcher;  // one name is too few
        // With a single row selected the button only explains how many names it needs; no
        // comparison window is opened.
        window->compare->click();
        EXPECT_TRUE(catcher.text.contains(QStringLiteral("2到4个")));
    }
    // In this mode selectRow adds to the selection instead of replacing it, so rows 0 and 2 are
    // selected together.
    window->table->setSelectionMode(QAbstractItemView::MultiSelection);
    window->table->selectRow(2);
    ASSERT_EQ(window->selected().size(), 2u);
    window->compare->click();
    // The comparison is a child of the favourites window and stays open without blocking, so it
    // can be looked up here.
    auto* comparison = window->findChild<ComparisonWindow*>();
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->table->columnCount(), 2);
    EXPECT_EQ(comparison->table->horizontalHeaderItem(0)->text(), QStringLiteral("王子涵"));
    // The second column is 嘉懿 from row 2: the unselected 浩然 between them is left out.
    EXPECT_EQ(comparison->table->horizontalHeaderItem(1)->text(), QStringLiteral("王嘉懿"));
    const QString comparisonPdf = QString::fromStdString((dir / "对比.pdf").string());
    ASSERT_TRUE(writePdf(comparison->html(), comparisonPdf));
    EXPECT_EQ(readWholeFile(comparisonPdf.toStdString()).value_or("").rfind("%PDF-", 0), 0u);
    // A folder that does not exist: the failure is told, never taken for success.
    EXPECT_FALSE(
        writePdf(comparison->html(), QString::fromStdString((dir / "missing" / "x.pdf").string())));
}

TEST_F(MainWindowTest, ADamagedFavouritesFileIsReportedAndSetAside) {
    // Written before the window starts, so that opening the favourites meets a file that is no
    // database.
    replaceFileAtomically((dir / kFavouritesFileName).string(), "no database here");
    auto w = start();
    // start() came back with the box still open, so it does not hold up the start. It is therefore
    // found by its object name instead of being caught.
    auto* box = w->findChild<QMessageBox*>(QStringLiteral("消息框_收藏夹损坏"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("已改名保存为")));
    box->accept();
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The end of the new name varies, so only the part up to ".damaged-" is compared, and only
        // at the start of the file name.
        if (entry.path().filename().string().rfind(std::string(kFavouritesFileName) + ".damaged-",
                                                   0) == 0) {
            ++setAside;
            // Setting the file aside must not change it: its bytes are still those written above.
            EXPECT_EQ(readWholeFile(entry.path().string()), "no database here");
        }
    }
    EXPECT_EQ(setAside, 1);
    EXPECT_TRUE(w->favourites().all().empty());
    // The first window is closed before the next one starts, so the second start meets only the
    // new, sound file.
    w.reset();
    // The new file opens quietly next time.
    auto again = start();
    EXPECT_EQ(again->findChild<QMessageBox*>(QStringLiteral("消息框_收藏夹损坏")), nullptr);
}

TEST_F(MainWindowTest, MissingInputsAreReportedAndChangeNothing) {
    auto w = start();
    const QString before = w->naming->names->toPlainText();
    w->naming->surname->clear();
    {
        // Each click has a catcher of its own, so the second check cannot pass on the text of the
        // first box.
        MessageCatcher catcher;
        w->naming->start->click();
        EXPECT_EQ(catcher.text, QStringLiteral("请填写姓氏"));
    }
    // The surname is checked before anything is cleared, so what was in the box remains.
    EXPECT_EQ(w->naming->names->toPlainText(), before);
    // The refusal ends the run early, and on that way out too the button must be left usable.
    EXPECT_TRUE(w->naming->start->isEnabled());

    w->score->surname->setText(QStringLiteral("王"));
    w->score->givenName->clear();
    const QString report = w->score->result->toPlainText();
    {
        MessageCatcher catcher;
        w->score->start->click();
        EXPECT_EQ(catcher.text, QStringLiteral("请将相关信息填写"));
    }
    EXPECT_EQ(w->score->result->toPlainText(), report);
}

TEST_F(MainWindowTest, FirstStartWithoutSettingsShowsTodayOnEveryTab) {
    const QDate today = QDate::currentDate();
    auto w = start();
    EXPECT_EQ(w->naming->sex->currentText(), QStringLiteral("男"));
    EXPECT_EQ(w->naming->nameLength->currentText(), QStringLiteral("二字"));
    // The numbers have no leading zeros: March is "3", as in the month lists.
    const QString date[3] = {QString::number(today.year()), QString::number(today.month()),
                             QString::number(today.day())};
    const std::array<QComboBox*, 3> naming{w->naming->year, w->naming->month, w->naming->day};
    const std::array<QComboBox*, 3> score{w->score->year, w->score->month, w->score->day};
    const std::array<QLineEdit*, 3> chart{w->chart->year, w->chart->month, w->chart->day};
    // The same index means the same part of the date in the three arrays, so one loop compares the
    // tabs part by part.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(naming[i]->currentText(), date[i]);
        EXPECT_EQ(score[i]->currentText(), date[i]);
        EXPECT_EQ(chart[i]->text(), date[i]);
    }
    EXPECT_EQ(w->naming->hour->currentText(), QStringLiteral("0"));
    EXPECT_EQ(w->chart->hour->text(), QStringLiteral("0"));
    EXPECT_EQ(w->score->calendar->currentText(), QStringLiteral("阳历"));
    EXPECT_EQ(w->score->hour->currentText(), QStringLiteral("0"));
    // Only the date is filled in on a first start; names are left to the user.
    for (QLineEdit* edit : {w->naming->surname, w->score->surname, w->score->givenName}) {
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    }
    // Each tab's own keys hold the date.
    EXPECT_NE(config().find(g("[八字查询]")), std::string::npos);
}

// The program builds the tabs behind the first just after the window's first paint: the first
// tab shows the right date and stored inputs from the start, the others get theirs once built,
// and a use of them before then builds them at once.
TEST_F(MainWindowTest, TheTabsBehindTheFirstComeAfterItsFirstPaint) {
    const QDate today = QDate::currentDate();
    const QStringList titles = {QStringLiteral("宝宝取名"), QStringLiteral("生辰八字"),
                                QStringLiteral("名字评分"), QStringLiteral("汉字五行"),
                                QStringLiteral("取名知识")};
    auto tabTitles = [](const MainWindow& w) {
        QStringList out;
        for (int i = 0; i < w.tabs->count(); ++i) out << w.tabs->tabText(i);
        return out;
    };
    // The command line tool makes a store with version 2.4 in the test's directory. Without it the
    // caption would have no version to wait for.
    const testing_cli::CliResult init = testing_cli::runCli(
        {"store", "init", dir.string(), "--version", "2.4"}, dir.string(), dir.string());
    ASSERT_EQ(init.exitCode, 0) << init.err;
    {
        // A first start: today's date on the first tab before the others exist, and the
        // caption's stem until the version is read after the first paint.
        auto w = start(HiddenTabs::AfterFirstPaint);
        EXPECT_FALSE(w->hiddenTabsBuilt());
        // The caption ends with a blank here: it is the stem to which "2.4" is added once the
        // version is known.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tovi宝宝取名系统-电脑取名软件 "));
        EXPECT_FALSE(fs::exists(dir / kFavouritesFileName));  // opened after the paint too
        // The captions are there from the start, and the same list is expected after the building,
        // so the user sees no change in the row of tabs.
        EXPECT_EQ(tabTitles(*w), titles);
        EXPECT_EQ(w->naming->year->currentText(), QString::number(today.year()));
        EXPECT_EQ(w->naming->day->currentText(), QString::number(today.day()));
        EXPECT_EQ(w->naming->hour->currentText(), QStringLiteral("0"));
        w->show();
        // Showing the window leads to the first paint, and the building follows from the event
        // loop. The macro runs that loop until the tabs exist or five seconds have passed.
        QTRY_VERIFY_WITH_TIMEOUT(w->hiddenTabsBuilt(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(),
                                  QStringLiteral("Tovi宝宝取名系统-电脑取名软件 2.4"), 5000);
        EXPECT_TRUE(fs::exists(dir / kFavouritesFileName));
        EXPECT_EQ(tabTitles(*w), titles);
        // The real tabs must stand at the same indexes as before, since the toolbar and the
        // caption row go by index.
        EXPECT_EQ(w->tabs->widget(1), w->chart);
        EXPECT_EQ(w->tabs->widget(4), w->articles);
        // Putting the built tabs in place must not move the user away from the first tab.
        EXPECT_EQ(w->tabs->currentIndex(), 0);
        EXPECT_EQ(w->chart->year->text(), QString::number(today.year()));
        EXPECT_EQ(w->score->day->currentText(), QString::number(today.day()));
        // The built tabs share the date and store their inputs.
        w->naming->surname->setText(QStringLiteral("欧阳"));
        w->chart->year->setText(QStringLiteral("2002"));
        w->score->givenName->setText(QStringLiteral("子涵"));
        w->score->calendar->setCurrentIndex(1);
        // The year was typed on the chart tab, so a tab built late is tied to the shared date like
        // one built with the window.
        EXPECT_EQ(w->naming->year->currentText(), QStringLiteral("2002"));
    }
    const std::string stored = config();
    {
        // A later start: the first tab has its stored inputs at once, the others once built,
        // and restoring writes nothing new.
        auto w = start(HiddenTabs::AfterFirstPaint);
        EXPECT_EQ(w->naming->surname->text(), QStringLiteral("欧阳"));
        EXPECT_EQ(w->naming->year->currentText(), QStringLiteral("2002"));
        w->show();
        QTRY_VERIFY_WITH_TIMEOUT(w->hiddenTabsBuilt(), 5000);
        EXPECT_EQ(w->chart->year->text(), QStringLiteral("2002"));
        EXPECT_EQ(w->chart->calendar->currentText(), QStringLiteral("阴历"));
        EXPECT_EQ(w->score->givenName->text(), QStringLiteral("子涵"));
        EXPECT_EQ(w->score->year->currentText(), QStringLiteral("2002"));
        // Filling the controls fires the same change signals as typing does. The unchanged file
        // shows that restoring does not store other values on the way.
        EXPECT_EQ(config(), stored);
    }
    // Not painted yet, a toolbar button still opens its tab, built and restored on the spot.
    auto w = start(HiddenTabs::AfterFirstPaint);
    // The window has not been shown, so no paint has built the tabs. The click itself must build
    // and restore them before it switches.
    w->onToolbarClick(2);
    ASSERT_TRUE(w->hiddenTabsBuilt());
    EXPECT_EQ(w->tabs->currentWidget(), w->score);
    EXPECT_EQ(w->score->givenName->text(), QStringLiteral("子涵"));
    EXPECT_EQ(config(), stored);
}

TEST_F(MainWindowTest, TheTabsShareOneBirthDate) {
    auto w = start();
    w->chart->year->setText(QStringLiteral("2002"));
    // Typed with a leading zero on purpose: the lists have "8", so the parts must be matched as
    // numbers and not as texts.
    w->chart->month->setText(QStringLiteral("08"));
    w->chart->day->setText(QStringLiteral("8"));
    w->chart->hour->setText(QStringLiteral("9"));
    for (QComboBox* box : {w->naming->year, w->score->year}) {
        EXPECT_EQ(box->currentText(), QStringLiteral("2002"));
    }
    for (QComboBox* box : {w->naming->month, w->score->month}) {
        EXPECT_EQ(box->currentText(), QStringLiteral("8"));
    }
    EXPECT_EQ(w->score->hour->currentText(), QStringLiteral("9"));
    // A typed "08" that already says 8 stays as typed when another tab picks 8 again.
    w->score->day->setCurrentText(QStringLiteral("20"));
    // The scoring tab's change carries the whole date round. The month box already means 8, so it
    // is not rewritten while somebody may still be typing in it.
    EXPECT_EQ(w->chart->month->text(), QStringLiteral("08"));
    EXPECT_EQ(w->chart->day->text(), QStringLiteral("20"));
    EXPECT_EQ(w->naming->day->currentText(), QStringLiteral("20"));
    w->naming->hour->setCurrentText(QStringLiteral("23"));
    EXPECT_EQ(w->chart->hour->text(), QStringLiteral("23"));
    EXPECT_EQ(w->score->hour->currentText(), QStringLiteral("23"));
    w->score->calendar->setCurrentIndex(1);
    EXPECT_EQ(w->chart->calendar->currentIndex(), 1);
    w->chart->calendar->setCurrentIndex(0);
    EXPECT_EQ(w->score->calendar->currentIndex(), 0);
    // A year the lists lack stays on the chart tab alone.
    w->chart->year->setText(QStringLiteral("1975"));
    // The lists begin at 1980, so 1975 cannot be selected there, and the other tabs keep their
    // last year instead of going blank.
    EXPECT_EQ(w->score->year->currentText(), QStringLiteral("2002"));
}

TEST_F(MainWindowTest, TheChartTabRefusesDatesThatDoNotExist) {
    auto w = start();
    const QString intro = w->chart->result->toPlainText();
    const struct {
        const char16_t *y, *m, *d, *h;
    } cases[] = {{u"2026", u"2", u"30", u"9"},
                 {u"2026", u"2", u"3", u"25"},
                 {u"", u"2", u"3", u"9"},
                 {u"abc", u"2", u"3", u"9"}};
    for (const auto& c : cases) {
        w->chart->year->setText(QString::fromUtf16(c.y));
        w->chart->month->setText(QString::fromUtf16(c.m));
        w->chart->day->setText(QString::fromUtf16(c.d));
        w->chart->hour->setText(QString::fromUtf16(c.h));
        w->chart->query->click();
        // Hour 25 of a real day: the hour is what is wrong.
        EXPECT_EQ(w->chart->result->toPlainText(),
                  QString::fromUtf16(c.h) == QStringLiteral("25")
                      ? QStringLiteral("出生时间有误：小时请填0到23之间的整数")
                      : QStringLiteral("日期有误，请检查出生日期"));
    }
    EXPECT_NE(w->chart->result->toPlainText(), intro);
    // The leap-month box: only for a lunar year with that month leap.
    w->chart->year->setText(QStringLiteral("2023"));
    w->chart->month->setText(QStringLiteral("2"));
    w->chart->day->setText(QStringLiteral("1"));
    w->chart->hour->setText(QStringLiteral("12"));
    EXPECT_FALSE(w->chart->leap->isEnabled());
    w->chart->calendar->setCurrentIndex(1);
    EXPECT_TRUE(w->chart->leap->isEnabled());
    w->chart->leap->setChecked(true);
    w->chart->query->click();
    EXPECT_TRUE(
        w->chart->result->toPlainText().contains(QStringLiteral("公历：2023年3月22日 12点")));
    w->chart->month->setText(QStringLiteral("3"));
    EXPECT_FALSE(w->chart->leap->isEnabled());
    // Unknown hour: three pillars, the hour box out of use.
    w->chart->calendar->setCurrentIndex(0);
    w->chart->hourUnknown->setChecked(true);
    EXPECT_FALSE(w->chart->hour->isEnabled());
    w->chart->query->click();
    EXPECT_TRUE(w->chart->result->toPlainText().contains(QStringLiteral(" 不详\n")));
    // Summer time is offered for a clock reading within 1986-1991's periods only.
    w->chart->hourUnknown->setChecked(false);
    EXPECT_FALSE(w->chart->summerTime->isEnabled());
    w->chart->year->setText(QStringLiteral("1988"));
    w->chart->month->setText(QStringLiteral("7"));
    EXPECT_TRUE(w->chart->summerTime->isEnabled());
}

TEST_F(MainWindowTest, InputsSurviveARestartAndApplyingWritesBackTheSameValues) {
    {
        auto w = start();
        w->naming->sex->setCurrentIndex(1);
        w->naming->nameLength->setCurrentIndex(1);
        w->naming->surname->setText(QStringLiteral("欧阳"));
        w->naming->year->setCurrentText(QStringLiteral("2020"));
        // The 29th: a day that the lunar month chosen below has too.
        w->naming->day->setCurrentText(QStringLiteral("29"));
        w->chart->year->setText(QStringLiteral("2002"));
        w->chart->hour->setText(QStringLiteral("08"));
        // The tabs share the date: the last change of each part holds everywhere.
        w->score->givenName->setText(QStringLiteral("子涵"));
        w->score->calendar->setCurrentIndex(1);
        w->score->hour->setCurrentIndex(23);
        w->naming->filter->setChecked(true);
        w->naming->minimumScore->setCurrentIndex(4);
    }
    const std::string stored = config();
    EXPECT_NE(stored.find(g("[性别]\r\n选中=1")), std::string::npos);
    EXPECT_NE(stored.find(g("年=22")), std::string::npos);

    auto w = start();
    EXPECT_EQ(config(), stored);
    EXPECT_EQ(w->naming->sex->currentText(), QStringLiteral("女"));
    EXPECT_EQ(w->naming->nameLength->currentText(), QStringLiteral("三字"));
    EXPECT_EQ(w->naming->surname->text(), QStringLiteral("欧阳"));
    EXPECT_EQ(w->naming->year->currentText(), QStringLiteral("2002"));
    EXPECT_EQ(w->naming->day->currentText(), QStringLiteral("29"));
    EXPECT_EQ(w->chart->year->text(), QStringLiteral("2002"));
    EXPECT_EQ(w->chart->day->text(), QStringLiteral("29"));
    EXPECT_EQ(w->chart->hour->text(), QStringLiteral("23"));
    EXPECT_EQ(w->chart->calendar->currentText(), QStringLiteral("阴历"));
    EXPECT_EQ(w->naming->hour->currentText(), QStringLiteral("23"));
    EXPECT_EQ(w->score->givenName->text(), QStringLiteral("子涵"));
    EXPECT_EQ(w->score->calendar->currentText(), QStringLiteral("阴历"));
    EXPECT_EQ(w->score->hour->currentText(), QStringLiteral("23"));
    EXPECT_TRUE(w->naming->filter->isChecked());
    EXPECT_EQ(w->naming->minimumScore->currentText(), QStringLiteral("60以上"));
    EXPECT_EQ(w->chart->calendar->currentText(), QStringLiteral("阴历"));
    EXPECT_NE(stored.find(g("[宝宝取名]\r\n筛选=1\r\n最低评分=4")), std::string::npos);
}

TEST_F(MainWindowTest, HandEditedSettingsFollowTheReadingRules) {
    // Each value tries another case: an index far past the end, letters in place of a number, an
    // index one past the end, a negative one, and a valid one.
    replaceFileAtomically((dir / "config.ini").string(),
                          g("[性别]\r\n选中=5\r\n[名字个数]\r\n选中=abc\r\n[出生日期]\r\n年=x\r\n"
                            "日=31\r\n时=-3\r\n[评分]\r\n评分月=11\r\n"));
    auto w = start();
    EXPECT_EQ(w->naming->sex->currentText(), QStringLiteral("男"));  // 5: left as designed
    EXPECT_EQ(w->naming->nameLength->currentIndex(), 0);             // not a number: 0
    EXPECT_EQ(w->naming->year->currentIndex(), 0);
    // Day 1 has index 0 and day 31 index 30, so 31 is one too far.
    EXPECT_EQ(w->naming->day->currentIndex(), -1);  // one past the last item: nothing selected
    // The stored -3 must not count from the end of the list; it leaves the hour unselected.
    EXPECT_EQ(w->naming->hour->currentIndex(), -1);
    // A valid index in the same file is still used: 11 is the twelfth month.
    EXPECT_EQ(w->score->month->currentText(), QStringLiteral("12"));
    // A file from before the filter and the minimum score were kept leaves them as designed.
    EXPECT_FALSE(w->naming->filter->isChecked());
    EXPECT_EQ(w->naming->minimumScore->currentText(), QStringLiteral("80以上"));
    // A later choice writes a valid index again.
    w->naming->day->setCurrentIndex(4);
    // Index 4 is day 5. The stored 31 that fitted no item is replaced by it.
    EXPECT_NE(config().find(g("日=4")), std::string::npos);
}

TEST_F(MainWindowTest, LayoutFollowsTheWindow) {
    auto w = start();
    w->setMinimumSize(0, 0);  // the resize rules themselves, also below the smallest window
    w->resize(771, 525);
    // Qt holds back the resize event of a window that is not shown, so the layout is run by hand
    // after each change of size.
    w->layoutMainWindow();
    // The tabs are 15 pixels narrower than the window, 771 - 15 = 756, and 56 pixels lower, 525 -
    // 56 = 469.
    EXPECT_EQ(w->tabs->width(), 756);
    EXPECT_EQ(w->tabs->height(), 469);
    const int nameWidth = w->naming->names->width();
    const int buttonLeft = w->characters->query->x();
    const int articleWidth = w->articles->article->width();
    w->resize(871, 525);
    w->layoutMainWindow();
    // Of the 100 pixels gained, the names box takes the whole. The character tab's button moves by
    // half of them, 50, and the article box grows by 100.
    EXPECT_EQ(w->naming->names->width() - nameWidth, 100);
    EXPECT_EQ(w->characters->query->x() - buttonLeft, 50);
    EXPECT_EQ(w->articles->article->width() - articleWidth, 100);
    // The news panel follows the window's width less a fixed 106 pixels: 871 - 106 = 765.
    EXPECT_EQ(w->newsPanel->width(), 871 - 106);

    // Emitted by hand in place of a drag to 250; the slot has to move the handle and both of its
    // neighbours.
    emit w->articles->splitter->moved(250, 0);
    EXPECT_EQ(w->articles->splitter->x(), 250);
    EXPECT_EQ(w->articles->titles->width(), 250);
    EXPECT_EQ(w->articles->article->x(), 255);
    // The article box begins at 255, just past the handle, and its right edge stays 3 pixels short
    // of the tabs' width. A drag therefore shares out the width and pushes nothing off the page.
    EXPECT_EQ(w->articles->article->x() + w->articles->article->width(), w->tabs->width() - 3);
}

// The proposed names wrap between names, never inside one, at any window width.
TEST_F(MainWindowTest, NamesWrapOnlyBetweenNames) {
    auto w = start();
    w->show();
    auto* naming = w->naming;
    naming->surname->setText(QStringLiteral("欧阳"));
    naming->nameLength->setCurrentIndex(1);  // 三字: the surname and one character
    naming->filter->setChecked(false);
    naming->start->click();
    // Uneven widths let the edge fall at various places within a name; a round number alone might
    // happen to fit whole names.
    for (const int width : {771, 800, 873, 1000, 1111, 1333}) {
        w->resize(width, 600);
        w->layoutMainWindow();
        QApplication::processEvents();
        // The whole list is one paragraph, so its lines come from wrapping alone and are read from
        // the layout, not from line breaks in the text.
        const QTextBlock block = naming->names->document()->firstBlock();
        const QTextLayout* layout = block.layout();
        ASSERT_NE(layout, nullptr);
        // With a single line nothing would have been wrapped and the checks below would prove
        // nothing.
        ASSERT_GT(layout->lineCount(), 1) << width;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            // A break inside a name would start the next line with the rest of it and not with the
            // surname.
            EXPECT_TRUE(text.startsWith(QStringLiteral("欧阳"))) << width << " " << i;
            // The blanks between two names stay at the end of the line, so a break falls after the
            // gap. The last line is not held to this.
            EXPECT_TRUE(text.endsWith(QStringLiteral("  ")) || i == layout->lineCount() - 1)
                << width << " " << i;
        }
    }
}

// Names that the whole-name check blocks are left out; doubtful ones are underlined, not marked
// in the text, so that the run keeps its even cells.
TEST_F(MainWindowTest, DoubtfulNamesAreUnderlinedAndBlockedOnesLeftOut) {
    auto w = start();
    auto* naming = w->naming;
    naming->surname->setText(QStringLiteral("杨"));
    naming->sex->setCurrentIndex(0);
    naming->nameLength->setCurrentIndex(0);
    naming->filter->setChecked(false);
    naming->start->click();
    const QString text = naming->names->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("杨伟☆  ")));
    EXPECT_FALSE(text.contains(QStringLiteral("※")));
    auto underlinedAt = [&](const QString& name) {
        const int at = text.indexOf(name + QStringLiteral("☆  "));
        EXPECT_GE(at, 0) << name.toStdString();
        QTextCursor cursor(naming->names->document());
        cursor.setPosition(at + 1);  // the format of the name's first character
        return cursor.charFormat().underlineStyle() == QTextCharFormat::WaveUnderline;
    };
    EXPECT_TRUE(underlinedAt(QStringLiteral("杨卫")));
    EXPECT_FALSE(underlinedAt(QStringLiteral("杨力")));
    // A famous person's name (杨坚, the first Sui emperor) has a dotted line, not the wave.
    EXPECT_FALSE(underlinedAt(QStringLiteral("杨坚")));
    QTextCursor famous(naming->names->document());
    famous.setPosition(text.indexOf(QStringLiteral("杨坚☆  ")) + 1);
    EXPECT_EQ(famous.charFormat().underlineStyle(), QTextCharFormat::DotLine);
}

TEST_F(MainWindowTest, ToolbarSwitchesTabsAndArticlesShowWhole) {
    auto w = start();
    // The window opens on tab 0, so beginning with 3 makes the first click a real change, as is
    // each one after it. The row ends on 2, which the check after the click without a button
    // relies on.
    for (int i : {3, 1, 4, 0, 2}) {
        w->toolbar->actions()[i]->trigger();
        EXPECT_EQ(w->tabs->currentIndex(), i);
    }
    // The buttons show their text and no tooltip on hovering; the favourites button, which
    // shows only its icon, names itself in a tooltip.
    w->show();
    for (QAction* action : w->toolbar->actions()) {
        QWidget* button = w->toolbar->widgetForAction(action);
        // The favourites button has no tab of its own and follows other rules, so it is checked
        // here and leaves the loop before the tooltip test.
        if (action == w->toolbar->actions().at(kFavouritesButton)) {
            EXPECT_EQ(qobject_cast<QToolButton*>(button)->toolButtonStyle(),
                      Qt::ToolButtonIconOnly);
            EXPECT_TRUE(action->toolTip().startsWith(QStringLiteral("收藏夹")));
            EXPECT_TRUE(button->isVisible()) << "it fits beside the seven";
            EXPECT_LE(button->geometry().right(), w->toolbar->width());
            continue;
        }
        ASSERT_NE(button, nullptr);
        // Sends the request for a tooltip directly, so the test need not hold the mouse still and
        // wait.
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(button, &hover);
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        // Clears a tooltip that did appear, so that the next button is not blamed for it.
        QToolTip::hideText();
    }
    // Buttons that do not fit would go behind the overflow button, drawn from our own icons.
    auto* more = w->toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    // Qt makes this button itself and gives it this object name, by which its icon can be reached.
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->icon().pixmap(12).isNull());
    // A number without a button must leave the current tab as it is.
    w->onToolbarClick(9);  // nothing
    EXPECT_EQ(w->tabs->currentIndex(), 2);
    {
        // No help file and no guide in this folder: a message says where they belong.
        MessageCatcher catcher;
        w->onToolbarClick(6);
        EXPECT_TRUE(catcher.text.startsWith(QStringLiteral("找不到使用说明")))
            << catcher.text.toStdString();
    }
    // The message has been answered and closed, so no modal window is left to block the steps that
    // follow.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    auto* articles = w->articles;
    EXPECT_TRUE(articles->article->toPlainText().isEmpty());
    EXPECT_EQ(articles->titles->count(), kArticleCount);
    // Loaded separately from the core, so each row is compared with the article of the same index.
    const auto texts = loadArticleTexts();
    articles->titles->setCurrentRow(11);
    EXPECT_EQ(articles->article->toPlainText(), shown(texts[11]));
    EXPECT_EQ(g(articles->titles->currentItem()->text().toStdString()), g("阴阳五行"));
    articles->titles->setFocus();
    // One press of Down goes from row 11 to row 12, so the text must follow the keyboard as well
    // as a selection made in code.
    QTest::keyClick(articles->titles, Qt::Key_Down);
    EXPECT_EQ(articles->article->toPlainText(), shown(texts[12]));
    EXPECT_TRUE(articles->article->isReadOnly());
}

TEST_F(MainWindowTest, AboutWindowFadesInAfreshEveryTime) {
    auto w = start();
    // Opened twice, since the second window must start again from step 0 and full transparency and
    // not from where the first one ended.
    for (int opening = 0; opening < 2; ++opening) {
        AboutWindow about(w->windowTitle(), {}, w.get());
        EXPECT_EQ(about.versionLabel()->text(), w->windowTitle());
        EXPECT_EQ(about.fadeStep(), 0);
        EXPECT_DOUBLE_EQ(about.windowOpacity(), 0.0);
        EXPECT_EQ(about.fadeTimer()->interval(), 30);
        // The steps are called by hand and no event loop runs in between, so the timer cannot add
        // steps of its own.
        about.fadeInStep();
        EXPECT_DOUBLE_EQ(about.windowOpacity(), 0.0);
        about.fadeInStep();
        // Each step sets the opacity from its number, 15 of 255 for each: step 0 gives 0, step 1
        // gives 15 / 255, and step 17 gives 255 / 255 = 1.
        EXPECT_NEAR(about.windowOpacity(), 15 / 255.0, 1e-3);
        // Two steps have been taken already; ticks 2 to 17 are sixteen more, which makes the 18
        // that fadeStep() reports.
        for (int tick = 2; tick < 18; ++tick) about.fadeInStep();
        EXPECT_DOUBLE_EQ(about.windowOpacity(), 1.0);
        EXPECT_EQ(about.fadeStep(), 18);
        EXPECT_FALSE(about.fadeTimer()->isActive());
    }
    // Opened from the toolbar it is modal and shows the caption.
    QString caption;
    // Scheduled before the click, because the modal window keeps onToolbarClick from returning.
    // The lambda must close the window or the test would hang.
    QTimer::singleShot(100, [&] {
        if (AboutWindow* about = w->aboutWindow()) {
            caption = about->versionLabel()->text();
            about->close();
        }
    });
    w->onToolbarClick(5);
    EXPECT_EQ(caption, w->windowTitle());
}

TEST_F(MainWindowTest, CaptionTakesTheVersionWhenTheStoreReadEnds) {
    // The version's store read still going: the window starts with the caption's stem.
    std::promise<std::string> read;
    // Built by hand and not with start(), which leaves mainTitle unset; this test has to decide
    // itself when the title arrives.
    auto w = std::make_unique<MainWindow>();
    StartupOptions options;
    options.singleInstance = false;
    options.refuseDebugger = false;
    options.directory = dir.string() + "/";
    // The promise has no value yet, so initMainWindow must return without waiting for it;
    // otherwise the test would never reach set_value.
    options.mainTitle = read.get_future().share();
    ASSERT_TRUE(w->initMainWindow(options));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tovi宝宝取名系统-电脑取名软件 "));
    read.set_value(gbk("Tovi宝宝取名系统-电脑取名软件 2.4"));
    // The caption changes only once the event loop has noticed the finished read, so the macro
    // runs the loop for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), QStringLiteral("Tovi宝宝取名系统-电脑取名软件 2.4"),
                              2000);
}

TEST_F(MainWindowTest, SecondCopyIsRefusedWithAMessage) {
    fs::create_directories(dir / "runtime");
    // A runtime directory is meant for its owner alone, so the permissions are set to match before
    // it is named as one.
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    // Set before the lock is taken, so that lock and check both use the test's directory and do
    // not meet a copy of the program running on the same desktop.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((dir / "runtime").string()));
    ASSERT_EQ(acquireInstanceLock(kInstanceName), InstanceLock::Acquired);  // the first copy
    MainWindow second;
    StartupOptions options;
    // singleInstance keeps its default here, because the check is what this test is about; start()
    // would switch it off.
    options.refuseDebugger = false;
    options.directory = dir.string() + "/";
    MessageCatcher catcher;
    // The refusal comes from inside initMainWindow, after its message has been answered by the
    // catcher, and the caller learns of it by the false.
    EXPECT_FALSE(second.initMainWindow(options));
    EXPECT_EQ(catcher.text, QStringLiteral("已经有一个程序在运行中"));
    EXPECT_FALSE(fs::exists(dir / "config.ini"));  // nothing after the check ran
}

// The chart tab's birthplace by name and the setting "喜用神取法", which the scoring tab follows
// and config.ini keeps.
TEST_F(MainWindowTest, BirthplaceByNameAndTheFavourableMethod) {
    {
        auto w = start();
        ChartTab* chart = w->chart;
        chart->year->setText(QStringLiteral("2024"));
        chart->month->setText(QStringLiteral("3"));
        chart->day->setText(QStringLiteral("15"));
        chart->hour->setText(QStringLiteral("9"));
        chart->birthplace->setPlaceText(QStringLiteral("乌鲁木齐"));
        EXPECT_EQ(chart->birthplace->edit->text(),
                  QStringLiteral("乌鲁木齐市（新疆维吾尔自治区）"));
        EXPECT_EQ(chart->birthplace->status->text(), QStringLiteral("东经87.60°"));
        EXPECT_EQ(chart->longitude->text(), QStringLiteral("87.60"));
        EXPECT_FALSE(chart->longitude->isEnabled());
        chart->query->click();
        const QString text = chart->result->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("（真太阳时 06:41）"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("卯时")));
        EXPECT_TRUE(
            text.contains(QStringLiteral("出生地：乌鲁木齐市（新疆维吾尔自治区），东经87.60°")));
        EXPECT_TRUE(text.contains(QStringLiteral("各家喜用神：")));
        // A name that finds nothing: said beside the box, and the longitude box is free again.
        chart->birthplace->setPlaceText(QStringLiteral("火星"));
        EXPECT_EQ(chart->birthplace->status->text(), QStringLiteral("未找到该地点"));
        EXPECT_TRUE(chart->longitude->isEnabled());
        chart->query->click();
        EXPECT_EQ(chart->result->toPlainText(), QStringLiteral("未找到该地点"));
        chart->birthplace->setPlaceText(QString());
        EXPECT_EQ(chart->birthplace->status->text(), QString());

        // 调候: the scoring tab's score uses it and says so.
        chart->method->setCurrentIndex(1);
        w->score->surname->setText(QStringLiteral("王"));
        w->score->givenName->setText(QStringLiteral("子涵"));
        w->score->start->click();
        EXPECT_TRUE(w->score->result->toPlainText().contains(QStringLiteral("喜用神取法：调候，")));
        EXPECT_NE(config().find(g("喜用神取法=1")), std::string::npos) << config();
    }
    auto again = start();
    EXPECT_EQ(again->chart->method->currentText(), QStringLiteral("调候"));
}

// The cascade narrows from a province to a county.
TEST(BirthplaceDialogTest, ProvinceCityCounty) {
    BirthplaceDialog dialog(nullptr);
    dialog.region->setCurrentText(QStringLiteral("新疆维吾尔自治区"));
    dialog.city->setCurrentText(QStringLiteral("喀什地区"));
    EXPECT_EQ(dialog.selectedLabel(), QStringLiteral("喀什地区（新疆维吾尔自治区）"));
    dialog.county->setCurrentText(QStringLiteral("喀什市"));
    EXPECT_EQ(dialog.selectedLabel(), QStringLiteral("喀什市（新疆维吾尔自治区 喀什地区）"));
    dialog.region->setCurrentText(QStringLiteral("美国"));
    dialog.city->setCurrentText(QStringLiteral("纽约"));
    EXPECT_FALSE(dialog.county->isEnabled());
    EXPECT_EQ(dialog.selectedLabel(), QStringLiteral("纽约（美国）"));
}

}  // namespace
}  // namespace tovi::ui
