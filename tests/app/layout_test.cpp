// The main window's resize and splitter rules.
#include <gtest/gtest.h>

#include "app/layout.h"

namespace tovi {
namespace {

TEST(LayoutTest, DesignClientAreaGivesTheDesignTabControl) {
    const MainLayout l = layoutMainWindow(designLayout(), 771, 525);
    EXPECT_EQ(l.tabs.width, 756);
    EXPECT_EQ(l.tabs.height, 469);
    EXPECT_EQ(l.nameBox.width, 748);
    EXPECT_EQ(l.nameBox.height, 409);
    EXPECT_EQ(l.chartBox.width, 710);
    EXPECT_EQ(l.scoreBox.height, 369);
    EXPECT_EQ(l.articleList.height, 464);
    EXPECT_EQ(l.newsSectionWidth, 671);
    EXPECT_EQ(l.newsLinkLeft, l.newsPanel.width);
}

TEST(LayoutTest, WideningByOneHundredWidensEveryResultBox) {
    const MainLayout a = layoutMainWindow(designLayout(), 771, 525);
    const MainLayout b = layoutMainWindow(a, 871, 525);
    struct Case {
        const char* what;
        int before, after;
    } cases[] = {
        {"name box", a.nameBox.width, b.nameBox.width},
        {"chart box", a.chartBox.width, b.chartBox.width},
        {"score box", a.scoreBox.width, b.scoreBox.width},
        {"character input", a.charInput.width, b.charInput.width},
        {"character result", a.charResult.width, b.charResult.width},
        {"article box", a.articleBox.width, b.articleBox.width},
        {"news panel", a.newsPanel.width, b.newsPanel.width},
    };
    for (const Case& c : cases) EXPECT_EQ(c.after - c.before, 100) << c.what;
    EXPECT_EQ(b.charButton.left - a.charButton.left, 50);
    EXPECT_EQ(b.articleList.width, a.articleList.width);
}

TEST(LayoutTest, OddTabWidthTruncatesTheButtonsHalfDifference) {
    MainLayout l = designLayout();
    l.charButton.width = 280;
    l = layoutMainWindow(l, 770, 525);  // tab width 755
    ASSERT_EQ(l.tabs.width, 755);
    EXPECT_EQ(l.charButton.left, 237);
}

TEST(LayoutTest, TinyWindowsClampSizesAtZero) {
    const MainLayout l = layoutMainWindow(designLayout(), 10, 10);
    for (const Rect& r :
         {l.tabs, l.nameBox, l.chartGroup, l.chartBox, l.scoreBox, l.charInput, l.charResultGroup,
          l.charResult, l.articleList, l.articleBox, l.newsPanel}) {
        EXPECT_GE(r.width, 0);
        EXPECT_GE(r.height, 0);
    }
    EXPECT_EQ(l.tabs.width, 0);
    EXPECT_EQ(l.newsSectionWidth, 0);
}

TEST(LayoutTest, SplitterMovesListAndArticleButNotHeights) {
    const MainLayout before = layoutMainWindow(designLayout(), 771, 525);
    const MainLayout l = onSplitterMoved(before, 250);
    EXPECT_EQ(l.splitter.left, 250);
    EXPECT_EQ(l.articleList.width, 250);
    EXPECT_EQ(l.articleBox.left, 255);
    EXPECT_EQ(l.articleBox.left + l.articleBox.width, l.tabs.width - 8 + 5);
    EXPECT_EQ(l.articleBox.height, before.articleBox.height);
    // A later resize keeps the splitter where the user left it.
    const MainLayout resized = layoutMainWindow(l, 871, 525);
    EXPECT_EQ(resized.articleList.width, 250);
    EXPECT_EQ(resized.articleBox.left, 255);
}

TEST(LayoutTest, FadeRunsFromZeroToOpaqueInEighteenTicks) {
    EXPECT_EQ(fadeOpacity(0), 0);
    EXPECT_EQ(fadeOpacity(1), 15);
    EXPECT_EQ(fadeOpacity(kFadeTicks - 1), 255);
}

}  // namespace
}  // namespace tovi
