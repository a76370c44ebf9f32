#include "app/layout.h"

#include <algorithm>

namespace tovi {
namespace {

// Sizes are computed in floating point and truncated; a negative size is clamped to zero.
int size(double value) {
    return std::max(0, static_cast<int>(value));
}
int position(double value) {
    return static_cast<int>(value);
}

}  // namespace

MainLayout designLayout() {
    MainLayout d;
    d.tabs = {9, 35, 756, 469};
    // Below the rows of inputs and the search by meaning.
    d.nameBox = {2, 126, 636, 409};
    // Below the chart tab's three rows of inputs.
    d.chartGroup = {8, 128, 731, 309};
    d.chartBox = {6, 22, 719, 277};
    d.scoreGroup = {8, 72, 745, 395};
    d.scoreBox = {8, 20, 729, 369};
    d.charInputGroup = {16, 8, 714, 66};
    d.charInput = {13, 22, 688, 36};
    d.charButton = {238, 82, 280, 30};
    d.charResultGroup = {16, 118, 714, 305};
    d.charResult = {13, 24, 688, 265};
    d.articleList = {0, 0, 168, 464};
    d.splitter = {168, 0, 5, 464};
    d.articleBox = {173, 0, 575, 464};
    d.statusBar = {0, 528, 780, 25};
    d.newsPanel = {84, 531, 674, 19};
    d.newsSectionWidth = 680;
    d.newsLinkLeft = 674;
    return d;
}

MainLayout layoutMainWindow(const MainLayout& current, int w, int h) {
    MainLayout l = current;
    const double W = w;
    const double H = h;
    l.tabs.width = size(W - 15);
    l.tabs.height = size(H - 56);
    l.nameBox.width = size(l.tabs.width - 8.0);
    l.nameBox.height = size(l.tabs.height - 60.0);

    l.chartGroup.width = size(W - 49);
    l.chartGroup.height = size(H - 216);
    l.chartBox.width = size(l.chartGroup.width - 12.0);
    l.chartBox.height = size(l.chartGroup.height - 32.0);

    l.scoreGroup.width = size(W - 35);
    l.scoreGroup.height = size(H - 130);
    l.scoreBox.width = size(l.scoreGroup.width - 16.0);
    l.scoreBox.height = size(l.scoreGroup.height - 26.0);

    l.charInputGroup.width = size(W - 66);
    l.charInput.width = size(l.charInputGroup.width - 26.0);
    l.charButton.left = position(l.tabs.width / 2.0 - l.charButton.width / 2.0);
    l.charResultGroup.width = l.charInputGroup.width;
    l.charResultGroup.height = size(H - 220);
    l.charResult.width = l.charInput.width;
    l.charResult.height = size(l.charResultGroup.height - 40.0);

    l.articleList.height = size(l.tabs.height - 5.0);
    l.articleBox.height = l.articleList.height;
    l.splitter.height = l.articleList.height;
    l = onSplitterMoved(l, l.splitter.left);

    l.newsPanel.top = l.statusBar.top + 3;
    l.newsPanel.left = l.statusBar.left + 84;
    l.newsPanel.width = size(W - 106);
    l.newsSectionWidth = size(W - 100);
    l.newsLinkLeft = l.newsPanel.width;
    return l;
}

MainLayout onSplitterMoved(const MainLayout& current, int p) {
    MainLayout l = current;
    l.splitter.left = p;
    l.articleList.width = size(p);
    l.articleBox.left = p + 5;
    l.articleBox.width = size(double(l.tabs.width) - l.articleList.width - 8.0);
    return l;
}

}  // namespace tovi
