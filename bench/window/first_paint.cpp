// Start-up of the main window: the time from process start to the first painted main window,
// and the resident memory once the window is idle. Prints one line per figure.
//   tovi-first-paint INSTALLATION_DIR
#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "services/program_files.h"
#include "shell/qt/application.h"
#include "shell/qt/main_window.h"

namespace {

// Milliseconds since this process started, from the kernel's start time of the process.
double msSinceProcessStart() {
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
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            std::printf("first painted main window: %.0f ms after process start\n",
                        msSinceProcessStart());
            std::fflush(stdout);
        }
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovi-first-paint INSTALLATION_DIR\n");
        return 2;
    }
    // The same order as the main program: the caption's store read starts first.
    tovi::ui::StartupOptions options;
    options.directory = std::string(argv[1]) + "/";
    options.mainTitle = tovi::ui::prefetchMainTitle(options.directory);
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    tovi::ui::MainWindow window;
    FirstPaint probe;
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
