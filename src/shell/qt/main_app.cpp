// Entry of the main program.
#include <QApplication>

#include "platform/program_directory.h"
#include "services/program_files.h"
#include "shell/qt/application.h"
#include "shell/qt/main_window.h"

int main(int argc, char** argv) {
    tovi::ui::StartupOptions options;
    options.mainTitle = tovi::ui::prefetchMainTitle(tovi::programDirectory());
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::kMainWindowClass);

    tovi::ui::MainWindow window;
    // A false result ends the program before the window is shown or the event loop starts, with
    // the same exit code 0 as a normal end.
    if (!window.initMainWindow(options)) return 0;
    window.show();
    app.exec();
    return 0;
}
