// The share card: the picture's size and contents, saving it whole or not at all, and its window
// on the scoring tab with the birth data off until asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <filesystem>

#include "characters/character_tables.h"
#include "scoring/qt/score_tab.h"
#include "scoring/qt/share_card_dialog.h"
#include "scoring/qt/share_card_image.h"
#include "support/text_literals.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

namespace fs = std::filesystem;

class ShareCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovi-card-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        tab = std::make_unique<ScoreTab>(characterTables());
        tab->surname->setText(QStringLiteral("王"));
        tab->givenName->setText(QStringLiteral("子涵"));
        tab->year->setCurrentText(QStringLiteral("2024"));
        tab->month->setCurrentText(QStringLiteral("3"));
        tab->day->setCurrentText(QStringLiteral("15"));
        tab->hour->setCurrentText(QStringLiteral("9"));
    }
    void TearDown() override {
        tab.reset();
        fs::remove_all(dir);
    }
    std::size_t filesIn(const fs::path& folder) const {
        return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path dir;
    std::unique_ptr<ScoreTab> tab;
};

// The share of pixels of a strip that differ from the page colour.
double inkIn(const QImage& image, QRect strip) {
    const QRgb page = image.pixel(kCardWidth / 2, kCardHeight - 200);
    int ink = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) ink += image.pixel(x, y) != page;
    return double(ink) / (strip.width() * strip.height());
}

TEST_F(ShareCardTest, TheScoredNameMakesACardForPhones) {
    EXPECT_FALSE(tab->share->isEnabled());
    EXPECT_FALSE(tab->shareCard(false));
    tab->scoreName();
    ASSERT_TRUE(tab->share->isEnabled());
    const auto card = tab->shareCard(false);
    ASSERT_TRUE(card);
    EXPECT_EQ(fromGbk(card->fullName), QStringLiteral("王子涵"));
    const QImage image = renderShareCard(*card);
    EXPECT_EQ(image.size(), QSize(kCardWidth, kCardHeight));
    EXPECT_GT(inkIn(image, QRect(200, 150, 680, 220)), 0.1) << "the name stands large at the top";
    // Without birth data the lines above the footer stay empty; with it they are written.
    const QRect birthLine(110, kCardHeight - 210, 600, 50);
    EXPECT_EQ(inkIn(image, birthLine), 0.0);
    EXPECT_GT(inkIn(renderShareCard(*tab->shareCard(true)), birthLine), 0.01);
    // A scoring that fails leaves nothing to share.
    // (The day list offers no 31st in February; set directly, the day stays as set.)
    tab->month->setCurrentText(QStringLiteral("2"));
    tab->day->setCurrentText(QStringLiteral("31"));
    tab->scoreName();
    EXPECT_FALSE(tab->share->isEnabled());
    EXPECT_FALSE(tab->shareCard(false));
}

TEST_F(ShareCardTest, ACardIsSavedWholeOrNotAtAll) {
    tab->scoreName();
    const QImage image = renderShareCard(*tab->shareCard(false));
    const QString path = QString::fromStdString((dir / "王子涵.png").string());
    ASSERT_EQ(savePng(image, path), QString());
    const QImage back(path);
    EXPECT_EQ(back.size(), QSize(kCardWidth, kCardHeight));
    EXPECT_EQ(filesIn(dir), 1u);

    // A folder that does not exist: the reason, and nothing made.
    const fs::path missing = dir / "missing";
    const QString failed = savePng(image, QString::fromStdString((missing / "a.png").string()));
    EXPECT_TRUE(failed.startsWith(QStringLiteral("分享图无法保存"))) << failed.toStdString();
    EXPECT_FALSE(fs::exists(missing));
    // A folder where the file should go: the reason, the folder as it was, no temporary file.
    fs::create_directories(dir / "taken.png");
    EXPECT_FALSE(savePng(image, QString::fromStdString((dir / "taken.png").string())).isEmpty());
    EXPECT_TRUE(fs::is_directory(dir / "taken.png"));
    EXPECT_EQ(filesIn(dir), 2u);
    EXPECT_EQ(filesIn(dir / "taken.png"), 0u);
}

TEST_F(ShareCardTest, TheWindowLeavesTheBirthOffUntilAskedAndCopiesText) {
    tab->scoreName();
    ShareCardDialog dialog(
        [this](bool withBirth) { return std::vector<ShareCard>{*tab->shareCard(withBirth)}; },
        QStringLiteral("王子涵.png"));
    EXPECT_FALSE(dialog.withBirth->isChecked());
    EXPECT_EQ(dialog.save->text(), QStringLiteral("生成分享图"));
    EXPECT_EQ(dialog.copyText->text(), QStringLiteral("复制文字"));
    EXPECT_TRUE(dialog.text().startsWith(QStringLiteral("王子涵（wáng zǐ hán）")));
    EXPECT_FALSE(dialog.text().contains(QStringLiteral("出生")));
    dialog.withBirth->setChecked(true);
    EXPECT_TRUE(dialog.text().contains(QStringLiteral("出生：公历2024年3月15日 9点")));
    EXPECT_EQ(dialog.image().size(), QSize(kCardWidth, kCardHeight));
    dialog.copyText->click();
    EXPECT_EQ(QApplication::clipboard()->text(), dialog.text());
    const QString path = QString::fromStdString((dir / "card.png").string());
    EXPECT_EQ(dialog.saveTo(path), QString());
    EXPECT_TRUE(fs::exists(dir / "card.png"));
}

TEST_F(ShareCardTest, AShortlistCardOfSeveralNames) {
    std::vector<ShareCard> cards;
    for (const QString& given :
         {QStringLiteral("子涵"), QStringLiteral("浩然"), QStringLiteral("嘉懿"),
          QStringLiteral("思远"), QStringLiteral("若水"), QStringLiteral("一鸣")}) {
        tab->givenName->setText(given);
        tab->scoreName();
        cards.push_back(*tab->shareCard(false));
    }
    const QImage six = renderShortlistCard(cards);
    EXPECT_EQ(six.size(), QSize(kCardWidth, kCardHeight));
    // Each name has its row: the rows' left parts all carry ink.
    const int rowHeight = std::min(200, (kCardHeight - 44 - 110 - 260) / 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(inkIn(six, QRect(110, 270 + i * rowHeight, 200, 60)), 0.05) << i;
}

}  // namespace
}  // namespace tovi::ui
