// Importing 10,000 favourites from a CSV file through the favourites window, as a user imports
// them: reading and checking the file, storing every entry and showing the list. Then the
// resident memory that the window with those entries adds, per favourite. Prints one line per
// figure with its target.
//   tovi-favourites-import            (needs an X server or QT_QPA_PLATFORM=offscreen)
#include <malloc.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "favourites/favourites_store.h"
#include "favourites/qt/favourites_window.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/program_files.h"
#include "ui/application.h"

namespace {

constexpr int kCount = 10000;

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Favourites as a family collects them: a few given names over many birth dates, with notes.
std::vector<tovi::Favourite> favourites(int count) {
    const char* given[] = {"子涵", "浩然", "雨桐", "思远", "一诺", "梓萱"};
    std::vector<tovi::Favourite> out;
    for (int i = 0; i < count; ++i) {
        tovi::Favourite f;
        f.surname = tovi::gbk(i % 3 ? "王" : "欧阳");
        f.givenName = tovi::gbk(given[i % 6]);
        f.yearText = std::to_string(1900 + i % 200);
        f.monthText = std::to_string(1 + i / 200 % 12);
        f.dayText = std::to_string(1 + i / 2400);  // with year and month, every entry its own
        f.hourText = std::to_string(i % 24);
        f.minuteText = std::to_string(i % 60);
        f.lunar = i % 4 == 0;
        f.score = 40 + i % 60;
        f.note = tovi::gbk(i % 2 ? "读起来响亮，奶奶也喜欢" : "");
        f.fatherMark = i % 3 == 0;
        f.motherMark = i % 5 == 0;
        out.push_back(f);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("favourites.csv"));
    if (!tovi::replaceFileAtomically(csv.toStdString(),
                                     tovi::favouritesToCsv(favourites(kCount)))) {
        std::fprintf(stderr, "could not write the CSV file\n");
        return 1;
    }
    // The window with every entry, against the same process before it was made. Measured first,
    // with the memory freed so far handed back, so that what the window takes is not hidden in
    // memory the process had already.
    {
        tovi::FavouritesStore store;
        store.open(dir.filePath(QStringLiteral("favourites.db")).toStdString());
        if (!store.addAll(favourites(kCount))) {
            std::fprintf(stderr, "could not fill the favourites\n");
            return 1;
        }
    }
    tovi::FavouritesStore store;
    store.open(dir.filePath(QStringLiteral("favourites.db")).toStdString());
    ::malloc_trim(0);
    const long before = residentKilobytes();
    auto* window = new tovi::ui::FavouritesWindow(store);
    window->show();
    QApplication::processEvents();
    const long after = residentKilobytes();
    std::printf(
        "favourites window with %d entries: %.2f KB resident per favourite (target: at "
        "most 1 KB)\n",
        window->rowCount(), double(after - before) / window->rowCount());
    delete window;

    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const std::string path =
            dir.filePath(QStringLiteral("favourites-%1.db").arg(run)).toStdString();
        tovi::FavouritesStore fresh;
        fresh.open(path);
        tovi::ui::FavouritesWindow window(fresh);
        QElapsedTimer timer;
        timer.start();
        const QString message = window.importFrom(csv);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (window.rowCount() != kCount) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(message));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "%d favourites imported from CSV: median %.1f ms, best %.1f ms (target: within "
        "120 ms)\n",
        kCount, times[times.size() / 2], times.front());

    return 0;
}
