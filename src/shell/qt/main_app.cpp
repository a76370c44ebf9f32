// Entry of the main program.
#include <QApplication>
#include <QMainWindow>

#include "platform/gbk.h"
#include "platform/program_directory.h"
#include "shell/main_title.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    const std::string title = tovi::mainTitle(tovi::programDirectory());
    window.setWindowTitle(QString::fromStdString(tovi::utf8FromGbkLenient(title)));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
