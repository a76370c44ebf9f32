// The naming tab's names from the classics, driven through the real main window: the list with
// each name's line and source, the click that opens the report quoting the verse, and bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/qt/main_window.h"
#include "characters/name_meanings.h"
#include "favourites/qt/favourites_window.h"
#include "naming/qt/naming_conditions.h"
#include "naming/qt/naming_tab.h"
#include "naming/verse_names.h"
#include "platform/gbk.h"
#include "scoring/qt/score_tab.h"
#include "support/message_catcher.h"
#include "support/text_literals.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

namespace fs = std::filesystem;
using testing_text::g;
using testing_text::u;

class VerseNamingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovi-verse-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        w = std::make_unique<MainWindow>();
        StartupOptions options;
        options.singleInstance = false;
        options.refuseDebugger = false;
        options.directory = dir.string() + "/";
        ASSERT_TRUE(w->initMainWindow(options));
        naming = w->naming;
        naming->surname->setText(QStringLiteral("王"));
        naming->year->setCurrentText(QStringLiteral("2002"));
        naming->month->setCurrentText(QStringLiteral("8"));
        naming->day->setCurrentText(QStringLiteral("8"));
        naming->hour->setCurrentText(QStringLiteral("0"));
    }
    void TearDown() override {
        w.reset();
        fs::remove_all(dir);
    }

    // The 起名方式 index of a collection's item.
    int sourceIndex(const QString& item) const { return naming->source->findText(item); }

    // Whether the box's character at `position` is marked as a name's character in its line.
    bool markedAt(int position) const {
        QTextCursor cursor(naming->names->document());
        cursor.setPosition(position + 1);  // the format of the character before the cursor
        return cursor.charFormat().fontWeight() == QFont::Bold;
    }

    fs::path dir;
    std::unique_ptr<MainWindow> w;
    NamingTab* naming = nullptr;
};

TEST_F(VerseNamingTest, EachNameStandsWithItsLineAndSourceAndOpensItsReport) {
    w->show();
    EXPECT_EQ(naming->source->itemText(0), QStringLiteral("常规起名"));
    EXPECT_EQ(naming->source->itemText(1), QStringLiteral("诗词起名"));
    naming->source->setCurrentIndex(sourceIndex(QStringLiteral("诗词·诗经")));
    naming->sex->setCurrentIndex(1);
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(true);
    naming->minimumScore->setCurrentIndex(2);  // 80以上
    naming->start->click();
    QApplication::processEvents();

    const auto& proposals = naming->proposals();
    ASSERT_GT(proposals.size(), 10u);
    ASSERT_LT(proposals.size(), 1000u);  // all of them: no heading line
    EXPECT_TRUE(naming->listSummary->text().startsWith(
        QStringLiteral("共%1个名字\n喜用神：").arg(proposals.size())));
    const QString text = naming->names->toPlainText();
    const QStringList rows = text.split(QLatin1Char('\n'));
    ASSERT_EQ(rows.size(), qsizetype(proposals.size()));
    int at = 0;
    for (std::size_t i = 0; i < proposals.size(); ++i) {
        const Proposal& p = proposals[i];
        const QString row = rows[qsizetype(i)];
        SCOPED_TRACE(row.toStdString());
        ASSERT_TRUE(p.score.has_value());
        EXPECT_GT(*p.score, 80);
        EXPECT_TRUE(
            row.startsWith(fromGbk(p.fullName()) + QStringLiteral("  %1分☆  ").arg(*p.score)));
        // The line as the report quotes it, and its source: the collection and the title.
        const std::optional<VerseName> found = findCitedVerse(verseCorpus(), p.givenName, p.extra);
        ASSERT_TRUE(found);
        EXPECT_EQ(u(found->poem->collection), "诗经");
        const QString line = fromGbk(verseLine(*found));
        const int lineAt = int(row.indexOf(line));
        ASSERT_GT(lineAt, 0);
        EXPECT_TRUE(row.endsWith(QStringLiteral("  诗经《") + fromGbk(found->poem->title) +
                                 QStringLiteral("》")));
        // The two characters are marked where they stand in the line, nothing else in it.
        const QString given = fromGbk(p.givenName);
        int marks = 0;
        for (int k = 0; k < line.size(); ++k) {
            if (!markedAt(at + lineAt + k)) continue;
            ++marks;
            EXPECT_TRUE(given.contains(line[k]));
        }
        EXPECT_EQ(marks, 2);
        EXPECT_EQ(naming->proposalAt(at), int(i));
        EXPECT_EQ(naming->starPosition(int(i)), at + lineAt - 3);
        EXPECT_EQ(naming->proposalAt(at + lineAt), -1);  // the line is not the name
        at += int(row.size()) + 1;
    }

    // The first name's star keeps it among the favourites, as on the usual list.
    {
        QTextCursor star(naming->names->document());
        star.setPosition(naming->starPosition(0));
        const QRect before = naming->names->cursorRect(star);
        star.setPosition(naming->starPosition(0) + 1);
        const QRect after = naming->names->cursorRect(star);
        QTest::mouseClick(naming->names->viewport(), Qt::LeftButton, {},
                          QPoint((before.left() + after.left()) / 2, before.center().y()));
        EXPECT_TRUE(naming->isStarred(0));
        EXPECT_EQ(naming->names->toPlainText().at(naming->starPosition(0)), QChar(0x2605));
        EXPECT_EQ(w->tabs->currentWidget(), naming);
        // The favourites window shows what each of its characters means.
        FavouritesWindow* kept = w->favouritesWindow();
        ASSERT_EQ(kept->rowCount(), 1);
        const std::string given = proposals[0].givenName;
        const QString meanings =
            QStringLiteral("%1：%2；%3：%4")
                .arg(fromGbk(given.substr(0, 2)), fromGbk(nameMeaning(given.substr(0, 2))),
                     fromGbk(given.substr(2, 2)), fromGbk(nameMeaning(given.substr(2, 2))));
        EXPECT_EQ(kept->cellText(0, FavouritesWindow::Meaning), meanings);
    }

    // A click on the second name opens its report, whose summary quotes the line.
    const Proposal chosen = proposals[1];
    QTextCursor cursor(naming->names->document());
    cursor.setPosition(int(rows[0].size()) + 1);
    const QRect r = naming->names->cursorRect(cursor);
    QTest::mouseClick(naming->names->viewport(), Qt::LeftButton, {},
                      QPoint(r.x() + 6, r.center().y()));
    EXPECT_EQ(w->tabs->currentWidget(), w->score);
    EXPECT_EQ(w->score->givenName->text(), fromGbk(chosen.givenName));
    QString report = w->score->result->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("名字出处：") + fromGbk(chosen.extra)));
    // The whole poem follows, its line marked.
    const auto cited = findCitedVerse(verseCorpus(), chosen.givenName, chosen.extra);
    ASSERT_TRUE(cited);
    EXPECT_TRUE(report.contains(
        QStringLiteral("原诗：\n") +
        fromGbk(versePoemText(*cited)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("→ ") + fromGbk(verseLine(*cited))));
    EXPECT_TRUE(report.contains(QStringLiteral("名字寓意：")));
    EXPECT_TRUE(w->score->printableHtml().contains(fromGbk(chosen.extra).toHtmlEscaped()));

    // Another name typed on the scoring tab has no verse of its own.
    w->score->givenName->setText(QStringLiteral("子涵"));
    w->score->start->click();
    report = w->score->result->toPlainText();
    EXPECT_FALSE(report.contains(QStringLiteral("名字出处")));
    EXPECT_TRUE(report.contains(QStringLiteral("名字寓意：")));

    // Changing the way of naming clears the list.
    naming->source->setCurrentIndex(0);
    EXPECT_TRUE(naming->proposals().empty());
    EXPECT_TRUE(naming->names->toPlainText().isEmpty());
}

TEST_F(VerseNamingTest, OneCharacterNamesAndTheFirstOfManyUnscored) {
    naming->source->setCurrentIndex(sourceIndex(QStringLiteral("诗词·唐诗")));
    naming->sex->setCurrentIndex(0);
    naming->nameLength->setCurrentIndex(0);
    naming->filter->setChecked(false);
    naming->start->click();
    const auto& single = naming->proposals();
    ASSERT_GT(single.size(), 50u);
    QStringList rows = naming->names->toPlainText().split(QLatin1Char('\n'));
    for (std::size_t i = 0; i < single.size(); ++i) {
        EXPECT_EQ(single[i].givenName.size(), 2u);
        EXPECT_FALSE(single[i].score.has_value());
        EXPECT_TRUE(rows[qsizetype(i)].startsWith(fromGbk(single[i].fullName()) + "☆  "));
    }
    EXPECT_EQ(naming->listSummary->text(), QStringLiteral("共%1个名字").arg(single.size()));

    // Every collection, two-character given names, no filter: tens of thousands of names, of
    // which the first thousand are listed under a line that says so.
    naming->source->setCurrentIndex(sourceIndex(QStringLiteral("诗词起名")));
    naming->nameLength->setCurrentIndex(1);
    naming->start->click();
    ASSERT_EQ(naming->proposals().size(), 1000u);
    rows = naming->names->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(rows.size(), 1001);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("共"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("列出最宜作名字的1000个")));
    EXPECT_EQ(naming->proposalAt(2), -1);  // the heading is no name
    EXPECT_EQ(naming->proposalAt(int(rows[0].size()) + 1), 0);
    EXPECT_TRUE(rows[1].startsWith(fromGbk(naming->proposals()[0].fullName()) + "☆  "));
}

TEST_F(VerseNamingTest, SearchByMeaningListsNamesHoldingEveryWord) {
    naming->source->setCurrentIndex(0);  // the usual lists: the search takes every collection
    naming->sex->setCurrentIndex(1);
    naming->nameLength->setCurrentIndex(1);
    naming->meaningWords->setText(QStringLiteral("明 月"));
    naming->findByMeaning->click();
    EXPECT_EQ(naming->source->currentText(), QStringLiteral("诗词起名"));
    const auto& shown = naming->proposals();
    ASSERT_GT(shown.size(), 5u);
    for (const Proposal& p : shown) {
        const auto cited = findCitedVerse(verseCorpus(), p.givenName, p.extra);
        ASSERT_TRUE(cited) << fromGbk(p.fullName()).toStdString();
        EXPECT_TRUE(verseNameHolds(*cited, g("明")) && verseNameHolds(*cited, g("月")))
            << fromGbk(p.fullName()).toStdString();
    }
}

TEST_F(VerseNamingTest, BadInputIsRefusedAndChangesNothing) {
    naming->source->setCurrentIndex(sourceIndex(QStringLiteral("诗词·楚辞")));
    naming->start->click();
    const QString listed = naming->names->toPlainText();
    const std::size_t count = naming->proposals().size();
    ASSERT_GT(count, 0u);
    // A surname that is not Chinese: the tab's message, and the list stays.
    for (const QString& surname : {QStringLiteral("Wang"), QStringLiteral("王1"), QString()}) {
        naming->surname->setText(surname);
        MessageCatcher catcher;
        naming->start->click();
        EXPECT_EQ(catcher.text, surname.isEmpty() ? QStringLiteral("请填写姓氏")
                                                  : QStringLiteral("姓氏只能填写汉字"))
            << surname.toStdString();
        EXPECT_EQ(naming->names->toPlainText(), listed);
        EXPECT_EQ(naming->proposals().size(), count);
        EXPECT_TRUE(naming->start->isEnabled());
    }
    // A day the month lacks, filtered: the reason instead of a list.
    naming->surname->setText(QStringLiteral("王"));
    naming->filter->setChecked(true);
    naming->month->setCurrentText(QStringLiteral("2"));
    naming->day->setCurrentText(QStringLiteral("31"));
    naming->start->click();
    EXPECT_TRUE(naming->proposals().empty());
    EXPECT_EQ(naming->listSummary->text(), QStringLiteral("未生成名字"));
    EXPECT_FALSE(naming->names->toPlainText().isEmpty());
    // A search by meaning with no match, or with a word that is not Chinese: said, and the list
    // stays.
    naming->month->setCurrentText(QStringLiteral("8"));
    naming->day->setCurrentText(QStringLiteral("8"));
    naming->filter->setChecked(false);
    naming->start->click();
    const QString shown = naming->names->toPlainText();
    const std::size_t shownCount = naming->proposals().size();
    struct Search {
        QString words, message;
    } searches[] = {
        {QStringLiteral("鼹鼠"), QStringLiteral("没有找到含有这些字义的名字")},
        {QStringLiteral("light"),
         QStringLiteral("light------没有找到，如果是多个字，请用空格隔开")},
        {QStringLiteral("  "), QStringLiteral("请填写要找的字义，如：光 明")},
    };
    for (const auto& search : searches) {
        naming->meaningWords->setText(search.words);
        MessageCatcher catcher;
        naming->findByMeaning->click();
        EXPECT_EQ(catcher.text, search.message) << search.words.toStdString();
        EXPECT_EQ(naming->names->toPlainText(), shown);
        EXPECT_EQ(naming->proposals().size(), shownCount);
    }
    // The further conditions do not apply to the classics: said instead of ignored.
    naming->day->setCurrentText(QStringLiteral("8"));
    naming->conditions()->avoided->setText(QStringLiteral("明"));
    naming->start->click();
    EXPECT_TRUE(naming->proposals().empty());
    EXPECT_TRUE(naming->names->toPlainText().contains(QStringLiteral("更多条件")));
}

}  // namespace
}  // namespace tovi::ui
