// Entry of the main program.
#include <QApplication>

#include "shell/qt/application.h"
#include "shell/qt/main_window.h"

int main(int argc, char** argv) {
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::ui::kMainWindowClass);

    tovi::ui::MainWindow window;
    if (!window.initMainWindow()) return 0;
    window.show();
    app.exec();
    return 0;
}
