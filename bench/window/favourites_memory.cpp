// The resident memory that the favourites window adds with 10,000 entries, per favourite, beside
// its target (importing them is timed by favourites_bench).
//   tovi-favourites-memory            (needs an X server or QT_QPA_PLATFORM=offscreen)
#include <malloc.h>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "favourites/favourites_store.h"
#include "favourites/qt/favourites_window.h"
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
    const auto fill = [&](const QString& name, int count) {
        const std::string path = dir.filePath(name).toStdString();
        tovi::FavouritesStore store;
        store.open(path);
        return store.addAll(favourites(count)) ? path : std::string();
    };
    const std::string few = fill(QStringLiteral("few.db"), 10);
    const std::string many = fill(QStringLiteral("many.db"), kCount);
    if (few.empty() || many.empty()) {
        std::fprintf(stderr, "could not fill the favourites\n");
        return 1;
    }
    // A window with a few entries first: what any window costs once in a process (styles,
    // fonts, the meanings' table) is then paid. The memory freed so far is handed back, so that
    // what the second window takes is not hidden in memory the process had already.
    tovi::FavouritesStore fewStore;
    fewStore.open(few);
    tovi::ui::FavouritesWindow first(fewStore);
    first.show();
    QApplication::processEvents();
    tovi::FavouritesStore store;
    store.open(many);
    ::malloc_trim(0);
    const long before = residentKilobytes();
    tovi::ui::FavouritesWindow window(store);
    window.show();
    QApplication::processEvents();
    // Resident as the window opens (what reading the store left freed counts too), and what stays
    // once the freed memory is handed back.
    const long opened = residentKilobytes();
    ::malloc_trim(0);
    const long kept = residentKilobytes();
    const double rows = window.rowCount();
    std::printf(
        "favourites window with %d entries: %.2f KB resident per favourite once open, %.2f KB "
        "as it opens (target: at most 1 KB a favourite)\n",
        window.rowCount(), double(kept - before) / rows, double(opened - before) / rows);
    return 0;
}
