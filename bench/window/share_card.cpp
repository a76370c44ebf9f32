// The share card: the time from a click on 生成分享图's save to the PNG on disk, for 王子涵 scored
// for a birth (summary, card, picture and the written file), and for a shortlist of six.
// Prints the best and the median of 21 runs of each.
//   tovi-share-card            (needs an X server or QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "characters/character_tables.h"
#include "platform/program_files.h"
#include "scoring/qt/share_card_image.h"
#include "scoring/score_summary.h"
#include "scoring/share_card.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace {

tovi::ShareCard cardOf(const char* given) {
    tovi::ScoreRequest request;
    request.surname = tovi::ui::toGbk(QStringLiteral("王"));
    request.givenName = tovi::ui::toGbk(QString::fromUtf8(given));
    request.yearText = "2024";
    request.monthText = "3";
    request.dayText = "15";
    request.hourText = "9";
    return tovi::shareCardOf(*tovi::summarizeScore(tovi::characterTables(), request), request,
                             false);
}

template <typename F>
void time(const char* what, F run) {
    std::vector<double> ms;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!run()) {
            std::printf("%s: FAILED\n", what);
            return;
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s: best %.1f ms, median %.1f ms\n", what, ms.front(), ms[ms.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.png"));
    time("one card, scored, drawn and written", [&] {
        return tovi::ui::savePng(tovi::ui::renderShareCard(cardOf("子涵")), path).isEmpty();
    });
    time("shortlist of six, scored, drawn and written", [&] {
        std::vector<tovi::ShareCard> cards;
        for (const char* given : {"子涵", "浩然", "嘉懿", "思远", "若水", "一鸣"})
            cards.push_back(cardOf(given));
        return tovi::ui::savePng(tovi::ui::renderShortlistCard(cards), path).isEmpty();
    });
    return 0;
}
