// The naming tab's list: the time from 开始起名 to the painted list of the boys' three-character
// names for 王 (1,889 names), scored and sorted with the filter on, and listed alone with it off.
// Prints one line per run.
//   tovi-names-shown            (needs an X server or QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>

#include "characters/character_tables.h"
#include "naming/qt/naming_tab.h"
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
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    tovi::ui::NamingTab tab(tovi::characterTables());
    tab.resize(780, 480);
    tab.surname->setText(QStringLiteral("王"));
    tab.nameLength->setCurrentIndex(1);
    tab.year->setCurrentText(QStringLiteral("2024"));
    tab.month->setCurrentText(QStringLiteral("3"));
    tab.day->setCurrentText(QStringLiteral("15"));
    tab.hour->setCurrentText(QStringLiteral("9"));
    tab.minimumScore->setCurrentIndex(0);  // no minimum: every name is scored and shown
    tab.show();
    QApplication::processEvents();
    for (const bool filtered : {true, false}) {
        tab.filter->setChecked(filtered);
        for (int run = 0; run < 3; ++run) {
            PaintWatch watch;
            tab.names->viewport()->installEventFilter(&watch);
            QElapsedTimer timer;
            timer.start();
            tab.generateNames();
            while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
            std::printf("%s: %zu names painted in %.1f ms\n",
                        filtered ? "scored and sorted" : "listed", tab.proposals().size(),
                        timer.nsecsElapsed() / 1e6);
            tab.names->viewport()->removeEventFilter(&watch);
        }
    }
    return 0;
}
