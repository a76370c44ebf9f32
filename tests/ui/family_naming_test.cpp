// The naming tab with the further filters and the family of the 更多条件 window: names beside an
// elder child, pairs for twins, and bad input shown in place of a list.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <filesystem>
#include <memory>

#include "characters/character_tables.h"
#include "favourites/favourites_store.h"
#include "favourites/qt/favourites_window.h"
#include "naming/qt/naming_conditions.h"
#include "naming/qt/naming_tab.h"
#include "naming/sibling_names.h"
#include "support/text_literals.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

using testing_text::g;

class FamilyNamingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tab = std::make_unique<NamingTab>(characterTables());
        tab->surname->setText(QStringLiteral("王"));
        tab->sex->setCurrentIndex(0);
        tab->nameLength->setCurrentIndex(1);
    }
    std::unique_ptr<NamingTab> tab;
};

TEST_F(FamilyNamingTest, NamesBesideAnElderChildSayHowTheyPair) {
    NamingConditions* c = tab->conditions();
    c->sibling->setText(QStringLiteral("子涵"));
    EXPECT_TRUE(c->anySet());
    EXPECT_FALSE(c->anyCharacterCondition());
    tab->generateNames();
    const auto& shown = tab->proposals();
    ASSERT_GT(shown.size(), 100u);
    for (const Proposal& p : shown)
        EXPECT_FALSE(soundsLikeName(g("子涵"), p.givenName)) << fromGbk(p.givenName).toStdString();
    const QString text = tab->names->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("与“子涵”成对的名字共")));
    EXPECT_TRUE(text.contains(QStringLiteral("字辈同为“子”")));
    // The place just before the second name's star is that name; the reasons after it are none.
    const int start = tab->starPosition(1) - 1;
    EXPECT_EQ(tab->proposalAt(start), 1);
    EXPECT_EQ(tab->proposalAt(tab->starPosition(1) + 3), -1);
}

TEST_F(FamilyNamingTest, TwinsAreShownInPairsWithTwoStars) {
    tab->conditions()->twins->setChecked(true);
    EXPECT_FALSE(tab->conditions()->sibling->isEnabled());
    tab->generateNames();
    const auto& shown = tab->proposals();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.size() % 2, 0u);
    EXPECT_TRUE(tab->names->toPlainText().startsWith(QStringLiteral("双胞胎成对的名字共")));
    // A star on either keeps it linked to the other twin.
    EXPECT_EQ(tab->twinOf(0), shown[1].givenName);
    EXPECT_EQ(tab->twinOf(1), shown[0].givenName);
    // The two names of a line each have their own star, the first before the second.
    EXPECT_LT(tab->starPosition(0), tab->starPosition(1));
    EXPECT_EQ(tab->names->document()->findBlock(tab->starPosition(0)).blockNumber(),
              tab->names->document()->findBlock(tab->starPosition(1)).blockNumber());
    // A list that is no pairs links nothing.
    tab->conditions()->twins->setChecked(false);
    tab->generateNames();
    ASSERT_FALSE(tab->proposals().empty());
    EXPECT_EQ(tab->twinOf(0), "");
}

TEST_F(FamilyNamingTest, AFavouriteKeptAsOneOfTwinsSaysWhomItPairsWith) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tovi-twins-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        FavouritesStore store;
        store.open((dir / "favourites.db").string());
        Favourite f;
        f.surname = g("王");
        f.givenName = g("子墨");
        f.yearText = "2024";
        f.monthText = "3";
        f.dayText = "15";
        f.hourText = "9";
        f.twinGiven = g("子轩");
        ASSERT_TRUE(store.add(f));
        f.givenName = g("浩然");
        f.twinGiven.clear();
        ASSERT_TRUE(store.add(f));
        FavouritesWindow window(store);
        ASSERT_EQ(window.rowCount(), 2);
        EXPECT_EQ(window.cellText(0, FavouritesWindow::Name),
                  QStringLiteral("王子墨（与子轩成对）"));
        EXPECT_EQ(window.cellText(1, FavouritesWindow::Name), QStringLiteral("王浩然"));
    }
    fs::remove_all(dir);
}

TEST_F(FamilyNamingTest, FiltersAndBadInputOfTheWindow) {
    NamingConditions* c = tab->conditions();
    c->wantedChar->setText(QStringLiteral("安"));
    tab->nameLength->setCurrentIndex(0);
    tab->generateNames();
    ASSERT_EQ(tab->proposals().size(), 1u);
    EXPECT_EQ(fromGbk(tab->proposals()[0].givenName), QStringLiteral("安"));
    c->wantedChar->clear();
    c->charStrokesMin->setValue(9);
    c->charStrokesMax->setValue(3);
    tab->generateNames();
    EXPECT_TRUE(tab->proposals().empty());
    EXPECT_EQ(tab->names->toPlainText(), QStringLiteral("笔画范围的下限不能大于上限"));
    c->clearAll->click();
    EXPECT_FALSE(c->anySet());
    c->sibling->setText(QStringLiteral("Tom"));
    tab->generateNames();
    EXPECT_TRUE(tab->proposals().empty());
    EXPECT_EQ(tab->names->toPlainText(), QStringLiteral("请填写哥哥或姐姐的名字（一至两个汉字）"));
    c->sibling->setText(QStringLiteral("子涵"));
    c->charStrokesMax->setValue(1);
    tab->nameLength->setCurrentIndex(1);
    tab->generateNames();
    EXPECT_TRUE(tab->proposals().empty());
    EXPECT_TRUE(tab->names->toPlainText().contains(QStringLiteral("笔画")));
}

TEST_F(FamilyNamingTest, VerseNamesTakeTheFiltersAndTheSibling) {
    tab->sex->setCurrentIndex(1);
    tab->source->setCurrentIndex(2);  // 诗词·诗经
    NamingConditions* c = tab->conditions();
    c->wantedChar->setText(QStringLiteral("宁"));
    tab->generateNames();
    ASSERT_FALSE(tab->proposals().empty());
    for (const Proposal& p : tab->proposals())
        EXPECT_TRUE(fromGbk(p.givenName).contains(QStringLiteral("宁")));
    c->wantedChar->clear();
    c->sibling->setText(QStringLiteral("子衿"));
    tab->generateNames();
    ASSERT_FALSE(tab->proposals().empty());
    // A name from the other clause carries that line as where it comes from.
    EXPECT_TRUE(fromGbk(tab->proposals()[0].extra).contains(QStringLiteral("——")));
    // The conditions on characters still do not apply to verse names.
    c->fixedChar->setText(QStringLiteral("嘉"));
    tab->generateNames();
    EXPECT_TRUE(tab->names->toPlainText().startsWith(QStringLiteral("诗词起名不按")));
}

}  // namespace
}  // namespace tovi::ui
