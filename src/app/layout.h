#pragma once
// The main window's resize rules: the large result boxes follow the window's client area, the
// character query button stays centred, and the article tab's splitter divides list and text.
namespace tovi {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The geometry of every control that the resize rules touch, in the coordinates of its parent.
struct MainLayout {
    Rect tabs;                 // 高级选择夹1
    Rect nameBox;              // 编辑框_姓名显示
    Rect chartGroup;           // 分组框_生成八字
    Rect chartBox;             // 编辑框_八字信息
    Rect scoreGroup;           // 分组框_评分
    Rect scoreBox;             // 编辑框_评分信息
    Rect charInputGroup;       // 分组框_汉字五行
    Rect charInput;            // 编辑框_汉字五行输入
    Rect charButton;           // 按钮_查询汉字五行
    Rect charResultGroup;      // 分组框_汉字五行显示
    Rect charResult;           // 编辑框_汉字五行显示
    Rect articleList;          // 列表框_取名知识
    Rect splitter;             // 分隔条_定位参考
    Rect articleBox;           // 编辑框_取名知识
    Rect statusBar;            // 状态条_新闻
    Rect newsPanel;            // 新闻背景画板
    int newsSectionWidth = 0;  // the status bar's second section
    int newsLinkLeft = 0;      // 新闻显示链接框's left edge
};

// The layout as designed, before any resize.
MainLayout designLayout();

// Applies the resize rules for a client area of `width` x `height` to `current`, in their fixed
// order; each rule that reads another control reads the value just set. Fractions are truncated
// toward zero and sizes below zero become zero.
MainLayout layoutMainWindow(const MainLayout& current, int width, int height);

// Moves the article splitter's left edge to `position` and resizes list and text around it.
MainLayout onSplitterMoved(const MainLayout& current, int position);

// The About window's opacity after `fadeStep` ticks: 0, 15, ... 255 (18 ticks).
inline constexpr int kFadeTicks = 18;
inline constexpr int kFadeIntervalMs = 30;
inline int fadeOpacity(int fadeStep) {
    return fadeStep * 15;
}

}  // namespace tovi
