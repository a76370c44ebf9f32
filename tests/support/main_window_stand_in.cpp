// Stand-in for the main program in the updater's end-to-end test: a Qt window with the main
// window's X11 class. Each start appends a line with its process id to stand-in.log beside the
// program, so a test can see that it was started (again).
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdlib>

#include "platform/program_directory.h"

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication::setApplicationName(QStringLiteral("Tovisoft:KelvoStandardFrame"));
    QApplication app(argc, argv);
    QFile log(QString::fromStdString(tovi::programDirectory()) + QStringLiteral("stand-in.log"));
    if (log.open(QIODevice::Append)) {
        log.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n");
        log.close();
    }
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Tovi宝宝取名系统 "));
    window.resize(300, 200);
    window.show();
    return app.exec();
}
