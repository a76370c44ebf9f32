// Start-up of the main window: the time from process start to the first painted main window,
// and the resident memory once the window is idle. Prints one line per figure.
//   tovi-first-paint INSTALLATION_DIR
//   tovi-first-paint --bare
// --bare paints a plain Qt window with five empty tabs instead, the yardstick that scripts/bench
// compares the main window with on the same machine and in the same run.
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "app/qt/main_window.h"
#include "platform/font_configuration.h"
#include "platform/program_files.h"
#include "ui/application.h"

namespace {

// Milliseconds since this process started. The launcher's clock reading just before it ran the
// program, in TOVI_STARTED_AT (seconds of the real-time clock, as bash's EPOCHREALTIME gives
// them), is exact to the microsecond; without it, the kernel's start time of the process counts,
// which it keeps in clock ticks (10 ms on most systems) and so reads up to a tick late.
double msSinceProcessStart() {
    if (const char* startedAt = std::getenv("TOVI_STARTED_AT")) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return (now.tv_sec + now.tv_nsec / 1e9 - std::strtod(startedAt, nullptr)) * 1000.0;
    }
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks
    const double started = std::stod(field) / double(::sysconf(_SC_CLK_TCK));
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - started) * 1000.0;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

class FirstPaint : public QObject {
  public:
    explicit FirstPaint(const char* what) : what(what) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            std::printf("first painted %s: %.1f ms after process start\n", what,
                        msSinceProcessStart());
            std::fflush(stdout);
        }
        return QObject::eventFilter(watched, event);
    }
    const char* what;
    bool seen = false;
};

// A plain main window of the same size with five tabs holding a label each.
int paintBareWindow(int argc, char** argv) {
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tabs = new QTabWidget(&window);
    for (const char* title : {"one", "two", "three", "four", "five"}) {
        tabs->addTab(new QLabel(title), title);
    }
    window.setCentralWidget(tabs);
    window.resize(tovi::ui::kDesignWidth, tovi::ui::kDesignHeight);
    FirstPaint probe("bare window");
    window.installEventFilter(&probe);
    window.show();
    QTimer::singleShot(1000, &app, &QApplication::quit);
    app.exec();
    return probe.seen ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovi-first-paint INSTALLATION_DIR | --bare\n");
        return 2;
    }
    if (std::string(argv[1]) == "--bare") return paintBareWindow(argc, argv);
    // The same order as the main program.
    const std::jthread fontConfiguration = tovi::readFontConfiguration();
    tovi::ui::StartupOptions options;
    options.directory = std::string(argv[1]) + "/";
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    const std::jthread fonts = tovi::ui::fillFontDatabase();
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    tovi::ui::applySkin(options.directory);
    tovi::ui::MainWindow window(tovi::ui::HiddenTabs::AfterFirstPaint);
    FirstPaint probe("main window");
    window.installEventFilter(&probe);
    options.singleInstance = false;
    if (!window.initMainWindow(options)) return 1;
    window.show();
    QTimer::singleShot(3000, [&] {
        std::printf("resident memory of the idle window: %.1f MB\n", residentKilobytes() / 1024.0);
        app.quit();
    });
    app.exec();
    return probe.seen ? 0 : 1;
}
