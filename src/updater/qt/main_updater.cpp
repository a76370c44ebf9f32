// Entry of the updater. It reads no arguments and ends with exit code 0 in every case.
#include <QApplication>
#include <cstdlib>

#include "platform/program_directory.h"
#include "services/program_files.h"
#include "updater/downloader.h"
#include "updater/qt/updater_window.h"

int main(int argc, char** argv) {
    // On an X display use it directly, so the window carries its X11 class for the main program.
    if (std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    // Under X11 the application name becomes the class part of the window's WM_CLASS.
    QApplication::setApplicationName(QString::fromUtf8(tovi::kUpdaterWindowClass));
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    tovi::DownloadSettings settings;  // start-up values
    tovi::Downloader downloader;      // empty until the transfer starts; released on every path
    {
        tovi::UpdaterWindow window(downloader, settings, tovi::programDirectory());
        if (window.onCreated()) {
            window.show();
            app.exec();
        }
        downloader.release();
    }
    return 0;
}
