// The real main window's background services with their periods in milliseconds: the news
// ticker against a real local HTTP server and a real record store, the update-check launcher
// with a stand-in updater, and the memory release with a stand-in tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "app/qt/main_window.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/program_files.h"
#include "services/stand_in_programs.h"
#include "store/store_test_support.h"
#include "support/http_test_server.h"
#include "support/text_literals.h"
#include "updater/version_store.h"

namespace tovi::ui {
namespace {

using testing_http::HttpTestServer;
using testing_text::g;

// Receives the addresses that the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    std::vector<QString> opened;
  public slots:
    void open(const QUrl& url) { opened.push_back(url.toString()); }
};

class BackgroundServicesTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_EQ(testing::runCli({"store", "init", dir}, scratch, scratch).exitCode, 0);
        server = std::make_unique<HttpTestServer>(scratch);
        setServer(server->address());
        std::filesystem::create_directories(scratch + "/Tovisoft/Kelvo");
        // Long periods for everything a test does not drive itself.
        options.singleInstance = false;
        options.refuseDebugger = false;
        options.directory = dir;
        options.services.news = {10, 600000, 1};
        options.services.updateCheck = 600000;
        options.services.memoryRelease = 600000;
        options.services.releaseTool = scratch + "/absent-tool";
        options.services.endProgram = [this] { ++ended; };
    }
    void TearDown() override {
        window.reset();
        server.reset();
        TempFolderTest::TearDown();
    }
    void setServer(const std::string& address) {
        ASSERT_TRUE(writeIniValue(path(kInstallationFileName), kInstallationSection,
                                  kUpdateServerKey, address));
    }
    void publish(const std::string& body) {
        testing::writeBytes(scratch + "/Tovisoft/Kelvo/New.txt", body);
    }
    void start() {
        window = std::make_unique<MainWindow>();
        window->setMinimumSize(0, 0);
        window->resize(300, 400);  // a narrow strip scrolls quickly
        window->layoutMainWindow();
        ASSERT_TRUE(window->initMainWindow(options));
        // Records every caption the link box takes while the ticker scrolls.
        QObject::connect(window->newsScrollTimer, &QTimer::timeout, [this] {
            const QString text = window->newsLink->text();
            if (captions.empty() || captions.back() != text) captions.push_back(text);
        });
    }
    // Waits until the ticker has shown everything and stopped.
    bool waitForTickerToStop() {
        return QTest::qWaitFor(
            [this] {
                return window->newsCheckTimer->isActive() &&
                       window->newsCheckTimer->interval() == 600000 &&
                       !window->newsScrollTimer->isActive();
            },
            60000);
    }
    static QString link(const char* caption) {
        return QStringLiteral("<a href=\"#\">%1</a>").arg(QString::fromUtf8(caption));
    }

    std::unique_ptr<HttpTestServer> server;
    StartupOptions options;
    std::unique_ptr<MainWindow> window;
    std::vector<QString> captions;
    int ended = 0;
};

TEST_F(BackgroundServicesTest, NewsScrollsEveryLineAndGoesOnAfterARestart) {
    publish(g("第一条新闻|>http://a.example/1\r\n第二条|>http://b.example/2\r\n"));
    start();
    // The step to the next item opens the record store in a worker: the window thread keeps
    // handling events meanwhile, and sees the step in progress.
    bool sawStepInWorker = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout,
                     [&] { sawStepInWorker = sawStepInWorker || window->services->advancing(); });
    poll.start(0);
    ASSERT_TRUE(waitForTickerToStop());
    EXPECT_TRUE(sawStepInWorker);
    EXPECT_EQ(captions, (std::vector<QString>{link("第一条新闻"), link("第二条")}));
    EXPECT_EQ(readNewsLine(dir).line, 3);
    EXPECT_EQ(window->newsLink->x(), window->newsPanel->width()) << "parked beyond the edge";
    // Six bytes at half an "A" each, unless the caption needs more to show whole.
    const int widthOfA = QFontMetrics(window->newsPanel->font()).horizontalAdvance('A');
    const int captionWidth =
        QFontMetrics(window->newsLink->font()).horizontalAdvance(QStringLiteral("第二条"));
    EXPECT_EQ(window->newsLink->width(), std::max(6 * widthOfA / 2, captionWidth + 2));
    EXPECT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(ended, 0);

    // The next run goes on with the line added since.
    window.reset();
    captions.clear();
    publish(g("第一条新闻|>http://a.example/1\r\n第二条|>http://b.example/2\r\n第三条|>http://c"));
    start();
    ASSERT_TRUE(waitForTickerToStop());
    EXPECT_EQ(captions, (std::vector<QString>{link("第三条")}));
    EXPECT_EQ(readNewsLine(dir).line, 4);
}

TEST_F(BackgroundServicesTest, HeadlinesShowWholeFromLfAndCrLfFeeds) {
    for (const char* lineBreak : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineBreak == std::string("\n") ? "LF" : "CR LF");
        ASSERT_TRUE(writeNewsLine(dir, 1));
        publish(g("第一条新闻标题|>http://a.example/1") + lineBreak +
                g("第三条新闻|>http://b.example/3") + lineBreak + g("没有地址的一条") + lineBreak);
        captions.clear();
        std::vector<int> widths;
        start();
        QObject::connect(window->newsScrollTimer, &QTimer::timeout,
                         [&] { widths.push_back(window->newsLink->width()); });
        ASSERT_TRUE(waitForTickerToStop());
        EXPECT_EQ(captions, (std::vector<QString>{link("第一条新闻标题"), link("第三条新闻"),
                                                  QStringLiteral("没有地址的一条")}));
        // The box was never narrower than the widest caption it carried.
        const QFontMetrics metrics(window->newsLink->font());
        ASSERT_FALSE(widths.empty());
        EXPECT_GE(*std::max_element(widths.begin(), widths.end()),
                  metrics.horizontalAdvance(QStringLiteral("第一条新闻标题")));
        EXPECT_GE(window->newsLink->width(),
                  metrics.horizontalAdvance(QStringLiteral("没有地址的一条")));
        window.reset();
    }
}

TEST_F(BackgroundServicesTest, NoFeedOrNoServerRetriesLater) {
    publish(g("没有链接\r\n"));
    start();
    ASSERT_TRUE(waitForTickerToStop());
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(window->newsLink->width(), 0);

    window.reset();
    server.reset();  // the server is down now
    start();
    ASSERT_TRUE(waitForTickerToStop());
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(readNewsLine(dir).line, 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(BackgroundServicesTest, FetchesNeverOverlap) {
    publish("a|>http://a");
    server->stall("/Tovisoft/Kelvo/New.txt");
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->services->fetching(); }, 10000));
    QTest::qWait(200);  // twenty check periods
    EXPECT_FALSE(window->newsCheckTimer->isActive());
    EXPECT_EQ(server->requests().size(), 1u);
    // The window goes away while its fetch still runs; the fetch's end reaches nobody.
    window.reset();
    server.reset();
}

TEST_F(BackgroundServicesTest, StoreThatDoesNotOpenEndsTheProgramWithAMessage) {
    publish("a|>http://a");
    std::filesystem::remove(path(kRecordStoreFileName));
    QString title, text;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    poll.start(5);
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ended > 0; }, 20000));
    EXPECT_EQ(text, QStringLiteral("数据库打开失败，请重新运行软件！"));
    EXPECT_EQ(title, QStringLiteral("友情提示："));
    EXPECT_FALSE(window->newsScrollTimer->isActive());
    EXPECT_FALSE(window->newsCheckTimer->isActive());
}

TEST_F(BackgroundServicesTest, LinkOpensOnlyWebAddresses) {
    UrlRecorder recorder;
    const char* schemes[] = {"http", "https", "file", "ftp", "javascript"};
    for (const char* scheme : schemes) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    const auto unset = qScopeGuard([&] {
        for (const char* scheme : schemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    });
    publish(
        "a|>http://a.example/1\r\nb|>file:///etc/passwd\r\nc|>https://c.example/x?y=1\r\n"
        "d|>ftp://d.example\r\ne|>javascript:alert(1)\r\nf|>\r\n");
    start();
    // Each item is clicked as soon as it shows.
    QString clicked;
    QObject::connect(window->newsScrollTimer, &QTimer::timeout, [&] {
        if (window->newsLink->text() == clicked) return;
        clicked = window->newsLink->text();
        emit window->newsLink->linkActivated(QStringLiteral("#"));
    });
    ASSERT_TRUE(waitForTickerToStop());
    EXPECT_EQ(captions.size(), 6u);
    EXPECT_EQ(recorder.opened,
              (std::vector<QString>{"http://a.example/1", "https://c.example/x?y=1"}));
}

TEST_F(BackgroundServicesTest, UpdateCheckStartsTheUpdaterOnce) {
    const std::string log = scratch + "/updater.log";
    testing::writeStandIn(path(updaterFileName()), log);
    options.services.updateCheck = 10;
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !testing::logLines(log).empty(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(testing::logLines(log), (std::vector<std::string>{"0 "}));
    EXPECT_FALSE(window->updateCheckTimer->isActive());
    EXPECT_EQ(ended, 0);
}

TEST_F(BackgroundServicesTest, UpdateCheckWithoutTheUpdaterEndsTheProgram) {
    options.services.updateCheck = 10;
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ended > 0; }, 10000));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(window->updateCheckTimer->isActive());
}

TEST_F(BackgroundServicesTest, MemoryReleasePassesNeverOverlap) {
    const std::string log = scratch + "/release.log";
    const std::string stop = scratch + "/stop";
    options.services.releaseTool = scratch + "/empty";
    // Each run takes a while, so many ticks come during one pass; once `stop` exists the
    // stand-in returns at once and the pass ends quickly.
    testing::writeStandIn(options.services.releaseTool, log, "0.05");
    {
        std::string script = testing::readBytes(options.services.releaseTool);
        script.insert(script.find('\n') + 1, "[ -e '" + stop + "' ] && exit 0\n");
        testing::writeBytes(options.services.releaseTool, script);
        ::chmod(options.services.releaseTool.c_str(), 0755);
    }
    options.services.memoryRelease = 10;
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->services->memoryReleaseRunning(); }));
    QTest::qWait(500);
    window->memoryReleaseTimer->stop();
    testing::writeBytes(stop, "");
    ASSERT_TRUE(
        testing::waitUntil([this] { return !window->services->memoryReleaseRunning(); }, 120));
    const auto lines = testing::logLines(log);
    ASSERT_FALSE(lines.empty());
    // Passes follow each other: within each the ids rise, and no run overlaps another.
    int previous = -1;
    int passes = 1;
    for (const std::string& line : lines) {
        ASSERT_TRUE(line.starts_with("1 ")) << line;
        const int id = std::stoi(line.substr(2));
        if (id <= previous) ++passes;
        previous = id;
    }
    EXPECT_LT(passes, 50) << "ticks during a pass start no pass of their own";
}

}  // namespace
}  // namespace tovi::ui

#include "background_services_test.moc"
