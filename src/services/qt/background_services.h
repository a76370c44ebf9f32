#pragma once
// The main window's background services on its controls and timers: the news ticker in the
// status bar, the update-check launcher and the memory release. Handlers run on the window
// thread; the news fetch, the step to the next news item and the memory-release pass run in
// worker threads of their own, and everything a worker changes reaches the controls through
// the window thread.
//
// The step to the next news item opens the encrypted record store twice (reading and writing
// 现行行号), which takes tens of milliseconds each: it runs in a worker on a copy of the ticker
// while the scroll timer waits, so the window never stalls. Neither timer runs during a worker's
// step, so the copy it returns is the ticker's whole new state.
#include <QLabel>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "services/news_ticker.h"

namespace tovi::ui {

class WorkerMailbox;

// Periods in milliseconds and outside programs; tests shorten and replace them.
struct ServiceOptions {
    NewsPeriods news;
    int updateCheck = 20000;     // 时钟_升级检测, once
    int memoryRelease = 600000;  // 时钟_内存释放
    std::string releaseTool;     // empty: the platform's tool (releaseToolPath())
    // Ends the main program; empty: leave the application's event loop.
    std::function<void()> endProgram;
};

// The controls the services drive, all children of the main window.
struct ServiceControls {
    QWidget* newsPanel;          // 新闻背景画板
    QLabel* newsLink;            // 新闻显示链接框
    QTimer* newsCheckTimer;      // 时钟_定时检查新闻文件
    QTimer* newsScrollTimer;     // 时钟_新闻滚动时钟
    QTimer* memoryReleaseTimer;  // 时钟_内存释放
    QTimer* updateCheckTimer;    // 时钟_升级检测
};

class BackgroundServices : public QObject {
    Q_OBJECT
  public:
    // Sets the timers' periods and binds the handlers; the window starts the timers.
    BackgroundServices(const ServiceControls& controls, std::string directory,
                       ServiceOptions options, QObject* parent);
    ~BackgroundServices() override;

    void onNewsCheck();
    void onNewsScroll();
    void onNewsLinkClicked();
    void onUpdateCheck();
    void onMemoryRelease();

    const NewsTicker& ticker() const { return ticker_; }
    bool fetching() const { return fetching_; }
    bool advancing() const { return advancing_; }
    bool memoryReleaseRunning() const { return releasing_->load(); }

  private:
    NewsContext newsContext() const;
    void onNewsStepDone(NewsTicker ticker);
    void applyTicker();
    void endProgram();

    ServiceControls c_;
    std::string directory_;
    ServiceOptions options_;
    NewsTicker ticker_;
    bool fetching_ = false;   // a fetch (and the first item's step) runs in a worker
    bool advancing_ = false;  // the step to the next item runs in a worker
    std::shared_ptr<WorkerMailbox> mailbox_;
    std::shared_ptr<std::atomic<bool>> releasing_;
};

}  // namespace tovi::ui
