// The windows as a parent uses them: marks that stay on their names, one calendar on every tab,
// an honest report for a name the check blocks, Chinese-only names, reasons for an empty list,
// the character query's answers, readable printed pages and dialogs that start where a parent
// keeps files, the favourites window beside the main one, the keyboard in the name list, and the
// list taken away as text, CSV or a page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/qt/main_window.h"
#include "characters/name_meanings.h"
#include "characters/qt/character_tab.h"
#include "chart/qt/chart_tab.h"
#include "content/qt/articles_tab.h"
#include "favourites/name_comparison.h"
#include "favourites/qt/favourites_window.h"
#include "namecheck/name_check_report.h"
#include "naming/qt/naming_conditions.h"
#include "naming/qt/naming_tab.h"
#include "platform/files.h"
#include "scoring/qt/day_limit.h"
#include "scoring/qt/printing.h"
#include "scoring/qt/score_tab.h"
#include "support/message_catcher.h"
#include "support/text_literals.h"
#include "ui/controls.h"
#include "ui/window_memory.h"

namespace tovi::ui {
namespace {

namespace fs = std::filesystem;
using testing_text::g;

// Answers the next file dialog with `file`, noting the folder it started in.
class DialogAnswer {
  public:
    explicit DialogAnswer(fs::path file) : file_(std::move(file)) {
        QTimer::singleShot(0, [this] { poll(); });
    }
    QString startedIn;

  private:
    void poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, [this] { poll(); });
            return;
        }
        startedIn = dialog->directory().absolutePath();
        dialog->selectFile(QString::fromStdString(file_.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    }
    fs::path file_;
};

// Whether a proposal carries the doubtful-sound mark (the list underlines those names).
bool warned(const Proposal& p) {
    return std::find(p.marks.begin(), p.marks.end(), warnedNameMark()) != p.marks.end();
}

class WindowBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovi-behaviour-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<MainWindow> start() {
        auto w = std::make_unique<MainWindow>(HiddenTabs::WithWindow);
        StartupOptions options;
        options.singleInstance = false;
        options.refuseDebugger = false;
        options.startUpdater = false;
        options.directory = dir.string() + "/";
        EXPECT_TRUE(w->initMainWindow(options));
        return w;
    }

    // Clicks the middle of a text position's character in the name box.
    static void clickAt(NamingTab* naming, int position) {
        QTextCursor cursor(naming->names->document());
        cursor.setPosition(position);
        const QRect before = naming->names->cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = naming->names->cursorRect(cursor);
        QTest::mouseClick(naming->names->viewport(), Qt::LeftButton, {},
                          QPoint((before.left() + after.left()) / 2, before.center().y()));
    }

    // The format of the character at a position of the name box.
    static QTextCharFormat formatAt(NamingTab* naming, int position) {
        QTextCursor cursor(naming->names->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    static void list(NamingTab* naming, const QString& surname) {
        naming->surname->setText(surname);
        naming->start->click();
        QApplication::processEvents();
    }

    fs::path dir;
};

// Every name's underline and star colour come from that name alone, after a click on an
// underlined name (沈敬之 or the like), a trip to its report and back, and a star.
TEST_F(WindowBehaviourTest, MarksStayOnTheirNames) {
    auto w = start();
    w->show();
    auto* naming = w->naming;
    naming->sex->setCurrentIndex(0);
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(false);
    list(naming, QStringLiteral("沈"));
    // The first doubtful (underlined) name of the list.
    const auto& first = naming->proposals();
    const auto doubtful =
        std::find_if(first.begin(), first.end(), [](const Proposal& p) { return warned(p); });
    ASSERT_NE(doubtful, first.end());
    const int dan = naming->names->toPlainText().indexOf(fromGbk(doubtful->fullName()) + "☆");
    ASSERT_GE(dan, 0);
    ASSERT_EQ(formatAt(naming, dan + 1).underlineStyle(), QTextCharFormat::WaveUnderline);
    clickAt(naming, dan + 1);
    ASSERT_EQ(w->tabs->currentWidget(), w->score);
    w->onToolbarClick(0);
    clickAt(naming, naming->starPosition(3));
    ASSERT_TRUE(naming->isStarred(3));

    list(naming, QStringLiteral("吴"));
    ASSERT_GT(naming->proposals().size(), 100u);
    const QString shown = naming->names->toPlainText();
    int underlined = 0;
    for (std::size_t i = 0; i < naming->proposals().size(); ++i) {
        const Proposal& p = naming->proposals()[i];
        const int at = int(shown.indexOf(fromGbk(p.fullName()) + QStringLiteral("☆")));
        ASSERT_GE(at, 0);
        for (int k = 0; k < 2; ++k) {
            const bool wavy =
                formatAt(naming, at + k).underlineStyle() == QTextCharFormat::WaveUnderline;
            EXPECT_EQ(wavy, warned(p)) << i;
            underlined += wavy && k == 0;
        }
        const QTextCharFormat star = formatAt(naming, naming->starPosition(int(i)));
        EXPECT_EQ(star.underlineStyle(), QTextCharFormat::NoUnderline) << i;
        EXPECT_EQ(star.foreground().color(),
                  naming->isStarred(int(i)) ? QColor(230, 140, 0) : QColor(150, 150, 150))
            << i;
        // The blanks between names carry no mark either.
        EXPECT_EQ(formatAt(naming, naming->starPosition(int(i)) + 1).underlineStyle(),
                  QTextCharFormat::NoUnderline);
        EXPECT_NE(formatAt(naming, naming->starPosition(int(i)) + 1).foreground().color(),
                  QColor(230, 140, 0));
    }
    EXPECT_LT(underlined, int(naming->proposals().size()) / 4);
}

// The naming tab shows the calendar it reads the date in, the same one as the other tabs, and
// the frame's caption says which.
TEST_F(WindowBehaviourTest, OneCalendarOnEveryTab) {
    const auto favourableShown = [](NamingTab* naming) {
        naming->start->click();
        return naming->listSummary->text();
    };
    {
        auto w = start();
        auto* naming = w->naming;
        naming->surname->setText(QStringLiteral("王"));
        naming->nameLength->setCurrentIndex(1);
        naming->filter->setChecked(true);
        naming->minimumScore->setCurrentIndex(2);
        naming->year->setCurrentText(QStringLiteral("2024"));
        naming->month->setCurrentText(QStringLiteral("1"));
        naming->day->setCurrentText(QStringLiteral("15"));
        naming->hour->setCurrentText(QStringLiteral("9"));
        EXPECT_EQ(naming->calendar->currentText(), QStringLiteral("阳历"));
        EXPECT_TRUE(naming->filterGroup->title().contains(QStringLiteral("公历/阳历")));
        EXPECT_TRUE(favourableShown(naming).contains(QStringLiteral("喜用神：火")));
        // 阴历 on the scoring tab: the naming tab says so and reads the date so.
        w->score->calendar->setCurrentIndex(1);
        EXPECT_EQ(naming->calendar->currentText(), QStringLiteral("阴历"));
        EXPECT_EQ(w->chart->calendar->currentText(), QStringLiteral("阴历"));
        EXPECT_TRUE(naming->filterGroup->title().contains(QStringLiteral("阴历")));
        EXPECT_FALSE(naming->filterGroup->title().contains(QStringLiteral("阳历")));
        EXPECT_TRUE(favourableShown(naming).contains(QStringLiteral("喜用神：金水")));
        // And back from the naming tab's own choice.
        naming->calendar->setCurrentIndex(0);
        EXPECT_EQ(w->score->calendar->currentIndex(), 0);
        EXPECT_EQ(w->chart->calendar->currentIndex(), 0);
        EXPECT_TRUE(favourableShown(naming).contains(QStringLiteral("喜用神：火")));
        naming->calendar->setCurrentIndex(1);
    }
    // After a restart the naming tab shows the stored choice, also before the other tabs exist.
    auto w = std::make_unique<MainWindow>(HiddenTabs::AfterFirstPaint);
    StartupOptions options;
    options.singleInstance = false;
    options.refuseDebugger = false;
    options.startUpdater = false;
    options.directory = dir.string() + "/";
    ASSERT_TRUE(w->initMainWindow(options));
    EXPECT_FALSE(w->hiddenTabsBuilt());
    EXPECT_EQ(w->naming->calendar->currentText(), QStringLiteral("阴历"));
    EXPECT_TRUE(w->naming->filterGroup->title().contains(QStringLiteral("阴历")));
    w->buildHiddenTabs();
    EXPECT_EQ(w->score->calendar->currentText(), QStringLiteral("阴历"));
    EXPECT_EQ(w->naming->calendar->currentText(), QStringLiteral("阴历"));
}

// 王屎 scores 106 by the rules, but its check blocks it: the report says so first, with no
// praise.
TEST_F(WindowBehaviourTest, ABlockedNameIsReportedAsNotToBeUsed) {
    auto w = start();
    w->score->surname->setText(QStringLiteral("王"));
    w->score->givenName->setText(QStringLiteral("屎"));
    w->score->year->setCurrentText(QStringLiteral("2024"));
    w->score->month->setCurrentText(QStringLiteral("3"));
    w->score->day->setCurrentText(QStringLiteral("15"));
    w->score->hour->setCurrentText(QStringLiteral("9"));
    w->score->start->click();
    const QString report = w->score->result->toPlainText();
    EXPECT_TRUE(report.startsWith(
        QStringLiteral("名字体检不通过：名字里的「屎」字不宜用于人名（不宜取用）\n")))
        << report.left(80).toStdString();
    const QString summary = report.left(report.indexOf(QStringLiteral("---八字---")));
    for (const QString& praise : {QStringLiteral("十全十美"), QStringLiteral("很合"),
                                  QStringLiteral("（合"), QStringLiteral("一般")}) {
        EXPECT_FALSE(summary.contains(praise)) << praise.toStdString();
    }
    EXPECT_TRUE(summary.contains(QStringLiteral("字义 0/10")));
    EXPECT_GT(summary.indexOf(QStringLiteral("106")), summary.indexOf(QStringLiteral("不宜取用")));
    EXPECT_TRUE(w->score->printableHtml().contains(QStringLiteral("名字体检不通过")));
}

// Names are Chinese characters only: anything else is refused with its message, and nothing is
// computed or stored from it.
TEST_F(WindowBehaviourTest, NamesTakeChineseCharactersOnly) {
    auto w = start();
    auto* naming = w->naming;
    list(naming, QStringLiteral("王"));
    const QString listed = naming->names->toPlainText();
    const struct {
        const char16_t* surname;
        const char16_t* message;
    } refusedSurnames[] = {
        {u"Wang", u"姓氏只能填写汉字"},
        {u"王 力", u"姓氏只能填写汉字"},
        {u"王王王", u"姓氏最多两个字"},
        {u"   ", u"请填写姓氏"},
    };
    for (const auto& c : refusedSurnames) {
        naming->surname->setText(QString::fromUtf16(c.surname));
        MessageCatcher catcher;
        naming->start->click();
        EXPECT_EQ(catcher.text, QString::fromUtf16(c.message));
        EXPECT_EQ(naming->names->toPlainText(), listed);
    }
    // Blanks around a surname, full-width ones too, are trimmed.
    list(naming, QStringLiteral("\u3000王 "));
    EXPECT_TRUE(naming->names->toPlainText().startsWith(QStringLiteral("王力☆  ")));

    const QString intro = w->score->result->toPlainText();
    const struct {
        const char16_t *surname, *given, *message;
    } refusedNames[] = {
        {u"王", u"小明明", u"名字最多两个字"},
        {u"Wang", u"Lily", u"姓氏只能填写汉字"},
        {u"王", u"Lily", u"名字只能填写汉字"},
        {u"欧阳王", u"力", u"姓氏最多两个字"},
        {u"王", u"\U00020000", u"名字里有一个字，字库中没有这个字"},
        {u"王", u" ", u"请将相关信息填写"},
    };
    for (const auto& c : refusedNames) {
        w->score->surname->setText(QString::fromUtf16(c.surname));
        w->score->givenName->setText(QString::fromUtf16(c.given));
        MessageCatcher catcher;
        w->score->start->click();
        EXPECT_EQ(catcher.text, QString::fromUtf16(c.message));
        EXPECT_EQ(w->score->result->toPlainText(), intro);
        EXPECT_FALSE(w->score->star->isEnabled());
    }
}

// A wanted element the chart does not favour, with a minimum score: the reason stands in the
// box instead of an empty list.
TEST_F(WindowBehaviourTest, ConditionsThatLeaveNothingSayWhy) {
    auto w = start();
    auto* naming = w->naming;
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(true);
    naming->minimumScore->setCurrentIndex(1);
    naming->year->setCurrentText(QStringLiteral("2024"));
    naming->month->setCurrentText(QStringLiteral("1"));
    naming->day->setCurrentText(QStringLiteral("15"));
    naming->hour->setCurrentText(QStringLiteral("9"));
    naming->conditions()->wantedElement->setCurrentText(QStringLiteral("土"));
    list(naming, QStringLiteral("王"));
    EXPECT_TRUE(naming->proposals().empty());
    EXPECT_TRUE(naming->names->toPlainText().startsWith(
        QStringLiteral("喜用神为火，没有五行属土的名字评分在90分以上")));
    EXPECT_EQ(naming->listSummary->text(), QStringLiteral("未生成名字"));
    // The button says the conditions are set, and the whole of it fits.
    EXPECT_EQ(naming->moreConditions->text(), QStringLiteral("更多条件（已设）"));
    EXPECT_LE(naming->moreConditions->sizeHint().width(), naming->moreConditions->width());
}

// A character of the surname is not repeated in the given name, unless the tick says it may.
TEST_F(WindowBehaviourTest, TheSurnameIsNotRepeatedUnlessTicked) {
    auto w = start();
    auto* naming = w->naming;
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(false);
    list(naming, QStringLiteral("欧阳"));
    for (const Proposal& p : naming->proposals()) {
        EXPECT_EQ(p.givenName.find(g("阳")), std::string::npos) << p.givenName;
        EXPECT_EQ(p.givenName.find(g("欧")), std::string::npos) << p.givenName;
    }
    EXPECT_FALSE(naming->names->toPlainText().contains(QStringLiteral("欧阳铭阳")));
    naming->conditions()->surnameChar->setChecked(true);
    EXPECT_EQ(naming->moreConditions->text(), QStringLiteral("更多条件（已设）"));
    list(naming, QStringLiteral("欧阳"));
    EXPECT_TRUE(naming->names->toPlainText().contains(QStringLiteral("欧阳铭阳")));
    naming->conditions()->clearAll->click();
    EXPECT_FALSE(naming->conditions()->surnameChar->isChecked());
}

// The character query: clean answers for what is not Chinese or not in the character set,
// Chinese separators, every reading and the stroke count.
TEST_F(WindowBehaviourTest, CharacterQueryAnswersEveryPiece) {
    const auto meaningLine = [](const char* character) {
        const std::string_view meaning = nameMeaning(g(character));
        return meaning.empty()
                   ? QString()
                   : QStringLiteral("　　寓意：") + fromGbk(meaning) + QLatin1Char('\n');
    };
    auto w = start();
    w->characters->input->setText(QStringLiteral("abc 㐀，乐、长；\U00020000"));
    w->characters->query->click();
    EXPECT_EQ(w->characters->result->toPlainText(),
              QStringLiteral("abc------没有找到，如果是多个字，请用空格隔开\n"
                             "㐀------字库中没有这个字\n"
                             "乐------属 火   拼音： lè、yuè   笔画： 15\n") +
                  meaningLine("乐") +
                  QStringLiteral("长------属 火   拼音： cháng、zhǎng   笔画： 8\n") +
                  meaningLine("长") + QStringLiteral("\U00020000------字库中没有这个字\n"));
}

// The printed page: title at 16-18 pt, text at 10.5-12 pt, as pdftotext measures the words (the
// page is skipped where poppler's tools are not installed).
TEST_F(WindowBehaviourTest, PrintedPagesAreReadable) {
    auto w = start();
    w->score->surname->setText(QStringLiteral("王"));
    w->score->givenName->setText(QStringLiteral("子涵"));
    w->score->start->click();
    const QString pdf = QString::fromStdString((dir / "报告.pdf").string());
    ASSERT_TRUE(writePdf(w->score->printableHtml(), pdf));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    // Each word's height, and its width per character for the lines of Chinese text.
    const QRegularExpression word(QString::fromUtf8(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    double title = 0;
    int bodyWords = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        // The PDF's text maps some characters to their radical forms (⼦ for 子): undone here.
        const QString text = m.captured(5).normalized(QString::NormalizationForm_KC);
        const double width = m.captured(3).toDouble() - m.captured(1).toDouble();
        // The title is 王子涵的评分报告: eight characters, each one em wide.
        if (text == QStringLiteral("王子涵的评分报告")) title = width / 8;
        if (text ==
            QStringLiteral("各项得分：五行配合").normalized(QString::NormalizationForm_KC)) {
            ++bodyWords;
            EXPECT_GE(width / 9, 10.5) << width;
            EXPECT_LE(width / 9, 12.0) << width;
        }
    }
    EXPECT_GE(title, 16.0) << boxes.left(1500).toStdString();
    EXPECT_LE(title, 18.0);
    EXPECT_GE(bodyWords, 1);
}

// Save dialogs start in the documents folder and then in the folder used last, also after a
// restart.
TEST_F(WindowBehaviourTest, SaveDialogsStartInTheDocumentsFolderAndRemember) {
    const fs::path documents = dir / "文档";
    const fs::path chosen = dir / "别处";
    fs::create_directories(documents);
    fs::create_directories(chosen);
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << documents.string() << "\"\n";
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
    const auto scored = [](MainWindow* window) {
        window->score->surname->setText(QStringLiteral("王"));
        window->score->givenName->setText(QStringLiteral("子涵"));
        window->score->start->click();
    };
    auto w = start();
    scored(w.get());
    {
        DialogAnswer answer(chosen / "报告.pdf");
        w->score->pdf->click();
        EXPECT_EQ(answer.startedIn.toStdString(), documents.string());
    }
    EXPECT_TRUE(fs::exists(chosen / "报告.pdf"));
    {
        DialogAnswer answer(chosen / "报告2.pdf");
        w->score->pdf->click();
        EXPECT_EQ(answer.startedIn.toStdString(), chosen.string());
    }
    w.reset();
    auto again = start();
    scored(again.get());
    {
        DialogAnswer answer(documents / "报告.pdf");
        again->score->pdf->click();
        EXPECT_EQ(answer.startedIn.toStdString(), chosen.string());
    }
    EXPECT_TRUE(fs::exists(documents / "报告.pdf"));
    if (oldConfig.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
}

// The favourites window is a window of its own (not kept above the main window); 查看评分 brings
// the main window forward; a removal is confirmed and can be undone; 9时 reads the same for a
// favourite with and without its minute 0.
TEST_F(WindowBehaviourTest, FavouritesWindowBesideTheMainOne) {
    auto w = start();
    w->show();
    for (const QString& given : {QStringLiteral("子涵"), QStringLiteral("浩然")}) {
        w->score->surname->setText(QStringLiteral("王"));
        w->score->givenName->setText(given);
        w->score->hour->setCurrentText(QStringLiteral("9"));
        w->score->start->click();
        w->score->star->click();
    }
    w->onToolbarClick(kFavouritesButton);
    FavouritesWindow* window = w->favouritesWindow();
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->activateWindow();
    QApplication::processEvents();
    window->table->setCurrentIndex(window->table->model()->index(0, 0));
    window->openReport->click();
    QApplication::processEvents();
    EXPECT_EQ(w->tabs->currentWidget(), w->score);
    EXPECT_EQ(QApplication::activeWindow(), w.get());

    // Removing asks first; No keeps the name.
    ASSERT_EQ(window->rowCount(), 2);
    window->table->selectRow(0);
    {
        MessageCatcher no(QMessageBox::No);
        window->removeEntry->click();
        EXPECT_TRUE(no.text.contains(QStringLiteral("王子涵")));
    }
    EXPECT_EQ(window->rowCount(), 2);
    EXPECT_FALSE(window->undoRemove->isEnabled());
    window->table->selectRow(0);
    {
        MessageCatcher yes(QMessageBox::Yes);
        window->removeEntry->click();
    }
    EXPECT_EQ(window->rowCount(), 1);
    EXPECT_EQ(w->favourites().all().size(), 1u);
    ASSERT_TRUE(window->undoRemove->isEnabled());
    window->undoRemove->click();
    EXPECT_EQ(window->rowCount(), 2);
    EXPECT_EQ(w->favourites().all().size(), 2u);
    EXPECT_FALSE(window->undoRemove->isEnabled());

    Favourite f = window->favouriteAt(0);
    f.minuteText.clear();
    const std::string withoutMinute = favouriteBirthText(f);
    f.minuteText = "0";
    EXPECT_EQ(favouriteBirthText(f), withoutMinute);
    EXPECT_NE(fromGbk(withoutMinute).indexOf(QStringLiteral("9时（")), -1);
    f.minuteText = "5";
    EXPECT_NE(fromGbk(favouriteBirthText(f)).indexOf(QStringLiteral("9时5分")), -1);
    window->close();
}

// The window comes back at the size and place it was left at; the favourites window too.
TEST_F(WindowBehaviourTest, WindowSizeAndPlaceAreRemembered) {
    {
        auto w = start();
        w->show();
        w->setGeometry(40, 50, 900, 640);
        w->onToolbarClick(kFavouritesButton);
        w->favouritesWindow()->resize(700, 300);
        QTest::qWait(700);
    }
    EXPECT_TRUE(fs::exists(dir / kWindowMemoryFileName));
    auto w = start();
    EXPECT_EQ(w->size(), QSize(900, 640));
    EXPECT_EQ(w->favouritesWindow()->size(), QSize(700, 300));
}

// The small ones: titles whole, only real days to choose, the keyboard in the name list.
TEST_F(WindowBehaviourTest, TitlesDaysAndTheKeyboard) {
    auto w = start();
    w->show();
    // Every article title can be read whole.
    auto* titles = w->articles->titles;
    EXPECT_TRUE(titles->wordWrap());
    for (int i = 0; i < titles->count(); ++i)
        EXPECT_EQ(titles->item(i)->toolTip(), titles->item(i)->text());

    // 2月 of 2023 has 28 days; a day past the end moves back to the last one.
    auto* naming = w->naming;
    naming->year->setCurrentText(QStringLiteral("2023"));
    naming->day->setCurrentText(QStringLiteral("31"));
    naming->month->setCurrentText(QStringLiteral("2"));
    EXPECT_EQ(naming->day->currentText(), QStringLiteral("28"));
    EXPECT_TRUE(dayChoosable(naming->day, 27));
    EXPECT_FALSE(dayChoosable(naming->day, 28));
    EXPECT_FALSE(dayChoosable(naming->day, 30));
    EXPECT_EQ(w->score->day->currentText(), QStringLiteral("28"));
    naming->year->setCurrentText(QStringLiteral("2024"));
    EXPECT_TRUE(dayChoosable(naming->day, 28));
    naming->month->setCurrentText(QStringLiteral("3"));
    EXPECT_TRUE(dayChoosable(naming->day, 30));
    EXPECT_EQ(daysOfMonth(QStringLiteral("2023"), QStringLiteral("2"), true), 30);
    EXPECT_EQ(daysOfMonth(QStringLiteral("2023"), QStringLiteral("1"), true), 29);

    // Tab goes from the start button into the list; arrows choose, Space stars, Enter opens.
    naming->filter->setChecked(false);
    list(naming, QStringLiteral("王"));
    naming->start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(naming->start, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), naming->names);
    EXPECT_EQ(naming->keyboardProposal(), 0);
    QTest::keyClick(naming->names, Qt::Key_Right);
    QTest::keyClick(naming->names, Qt::Key_Right);
    EXPECT_EQ(naming->keyboardProposal(), 2);
    EXPECT_EQ(naming->names->textCursor().selectedText(),
              fromGbk(naming->proposals()[2].fullName()));
    QTest::keyClick(naming->names, Qt::Key_Space);
    EXPECT_TRUE(naming->isStarred(2));
    QTest::keyClick(naming->names, Qt::Key_Return);
    EXPECT_EQ(w->tabs->currentWidget(), w->score);
    EXPECT_EQ(w->score->givenName->text(), fromGbk(naming->proposals()[2].givenName));
}

// The list as shown, with scores, marks and stars: copied, as CSV, and as a page to print.
TEST_F(WindowBehaviourTest, TheProposalListCanBeTakenAway) {
    auto w = start();
    w->show();
    auto* naming = w->naming;
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(true);
    naming->minimumScore->setCurrentIndex(1);
    naming->year->setCurrentText(QStringLiteral("2024"));
    naming->month->setCurrentText(QStringLiteral("3"));
    naming->day->setCurrentText(QStringLiteral("15"));
    naming->hour->setCurrentText(QStringLiteral("9"));
    list(naming, QStringLiteral("王"));
    ASSERT_GT(naming->proposals().size(), 3u);
    emit naming->starToggled(1);
    ASSERT_TRUE(naming->isStarred(1));

    naming->names->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(naming->names, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), int(naming->proposals().size()));
    const Proposal& second = naming->proposals()[1];
    EXPECT_EQ(lines[1],
              fromGbk(second.fullName()) + QStringLiteral("  %1分  ★已收藏").arg(*second.score));
    EXPECT_EQ(copied, naming->listText());

    const QByteArray csv = naming->listCsv();
    EXPECT_TRUE(
        csv.startsWith("\xEF\xBB\xBF\"序号\",\"姓名\",\"分数\",\"标记\",\"收藏\",\"出处\"\r\n"));
    EXPECT_TRUE(csv.contains(QStringLiteral("\"2\",\"%1\",\"%2\",\"\",\"★\",\"\"\r\n")
                                 .arg(fromGbk(second.fullName()))
                                 .arg(*second.score)
                                 .toUtf8()));
    EXPECT_EQ(csv.count("\r\n"), qsizetype(naming->proposals().size()) + 1);
    const QString page = naming->listHtml();
    EXPECT_TRUE(page.contains(fromGbk(second.fullName())));
    const QString pdf = QString::fromStdString((dir / "名单.pdf").string());
    EXPECT_TRUE(writePdf(page, pdf));

    // The context menu offers the four ways.
    QStringList offered;
    QTimer::singleShot(50, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) offered << action->text();
            menu->close();
        }
    });
    emit naming->names->customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("复制名单"), QStringLiteral("打印名单…"),
                                    QStringLiteral("导出CSV…"), QStringLiteral("导出PDF…")}));
}

}  // namespace
}  // namespace tovi::ui
