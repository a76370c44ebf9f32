// Entry of the updater. It reads no arguments and ends with exit code 0 in every case.
#include <QApplication>

#include "platform/program_directory.h"
#include "platform/program_files.h"
#include "ui/application.h"
#include "updater/downloader.h"
#include "updater/qt/updater_window.h"
#include "updater/update_journal.h"

int main(int argc, char** argv) {
    // An update cut short by a kill is finished (or undone) before anything else runs.
    tovi::completeInterruptedUpdate(tovi::programDirectory());
    // On an X display the window carries its X11 class, by which the main program finds it.
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::kUpdaterWindowClass, QStringLiteral("错误"));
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
