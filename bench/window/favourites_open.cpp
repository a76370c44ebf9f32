// Opening the favourites window with 1,000 entries: the time from asking for the window to its
// first paint, the store read included. Prints one line per run: first through the main
// window's toolbar button as a user opens it, the first time in the process and again, then the
// window on its own.
//   tovi-favourites-open            (needs an X server or QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "app/qt/main_window.h"
#include "favourites/favourites_store.h"
#include "favourites/qt/favourites_window.h"
#include "platform/gbk.h"
#include "platform/program_files.h"
#include "ui/application.h"

namespace {

class PaintWatch : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    // Fonts, translations and style as the program sets them up.
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("favourites.db")).toStdString();
    {
        tovi::FavouritesStore store;
        store.open(path);
        std::vector<tovi::Favourite> entries;
        for (int i = 0; i < 1000; ++i) {
            tovi::Favourite f;
            f.surname = tovi::gbk("王");
            f.givenName = tovi::gbk(i % 2 ? "子涵" : "浩然");
            f.yearText = std::to_string(1000 + i);  // every entry its own
            f.monthText = std::to_string(1 + i % 12);
            f.dayText = std::to_string(1 + i % 28);
            f.hourText = std::to_string(i % 24);
            f.score = 40 + i % 60;
            f.note = tovi::gbk("读起来响亮，奶奶也喜欢");
            f.fatherMark = i % 3 == 0;
            f.motherMark = i % 5 == 0;
            entries.push_back(f);
        }
        if (!store.addAll(entries) || store.all().size() != 1000) {
            std::fprintf(stderr, "could not fill the favourites\n");
            return 1;
        }
    }
    {
        // The main window of a program whose settings folder holds the favourites, idle.
        tovi::ui::MainWindow main;
        tovi::ui::StartupOptions options;
        options.directory = dir.path().toStdString() + "/";
        options.singleInstance = false;
        options.refuseDebugger = false;
        options.startUpdater = false;
        if (!main.initMainWindow(options)) return 1;
        main.show();
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            main.onToolbarClick(7);
            tovi::ui::FavouritesWindow* window = main.favouritesWindow();
            PaintWatch watch;
            window->table->viewport()->installEventFilter(&watch);
            while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
            std::printf(
                "favourites button, %s in the process: %d entries painted in %.1f ms "
                "(target: under 100 ms)\n",
                run == 0 ? "first time" : "again", window->rowCount(), timer.nsecsElapsed() / 1e6);
            window->table->viewport()->removeEventFilter(&watch);
            window->close();
            QApplication::processEvents();
        }
    }
    for (int run = 0; run < 3; ++run) {
        tovi::FavouritesStore store;
        QElapsedTimer timer;
        timer.start();
        store.open(path);
        tovi::ui::FavouritesWindow window(store);
        PaintWatch watch;
        window.table->viewport()->installEventFilter(&watch);
        window.show();
        while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("window alone: %d entries painted in %.1f ms (target: under 100 ms)\n",
                    window.rowCount(), timer.nsecsElapsed() / 1e6);
    }
    return 0;
}
