// Shows the main window filled with a worked example on every tab and saves a picture of each
// tab, of the About window, of an input's context menu and of a message box. Run under an X server
// (scripts/screenshot uses xvfb-run).
//   tovi-screenshot OUTPUT_DIR INSTALLATION_DIR [WIDTHxHEIGHT]
// The window has its first size unless a size is given (to look at the layout of a grown one).
// The window runs in a scratch copy of the installation, so the real config.ini is untouched.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/qt/main_window.h"
#include "characters/qt/character_tab.h"
#include "chart/qt/chart_tab.h"
#include "content/qt/articles_tab.h"
#include "favourites/qt/comparison_window.h"
#include "favourites/qt/favourites_window.h"
#include "favourites/share_cards.h"
#include "namecheck/name_check_report.h"
#include "naming/qt/naming_tab.h"
#include "platform/program_files.h"
#include "scoring/qt/printing.h"
#include "scoring/qt/score_tab.h"
#include "scoring/qt/share_card_image.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace {

void settle(int ms = 150) {
    QTimer wait;
    wait.setSingleShot(true);
    QEventLoop loop;
    QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    wait.start(ms);
    loop.exec();
}

bool save(QWidget* widget, const QString& path) {
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Scrolls a result box so that the line holding `text` is at its top.
void scrollTo(QPlainTextEdit* box, const QString& text) {
    box->moveCursor(QTextCursor::End);
    box->find(text, QTextDocument::FindBackward);
    QTextCursor at = box->textCursor();
    at.clearSelection();
    box->setTextCursor(at);
    box->ensureCursorVisible();
}

// The chart tab's birthplace, schools, hidden stems and ten gods, the twelve hours of an unknown
// hour, and the birthplace picker with its list and its cascade.
bool chartAdditions(tovi::ui::MainWindow& w, const QString& out) {
    bool ok = true;
    auto* chart = w.chart;
    w.onToolbarClick(1);
    chart->birthplace->setPlaceText(QStringLiteral("乌鲁木齐"));
    chart->query->click();
    settle();
    ok &= save(&w, out + QStringLiteral("/chart_birthplace.png"));
    scrollTo(chart->result, QStringLiteral("藏干与十神"));
    settle();
    ok &= save(&w, out + QStringLiteral("/chart_schools.png"));
    chart->hourUnknown->setChecked(true);
    chart->query->click();
    scrollTo(chart->result, QStringLiteral("十二时辰"));
    settle();
    ok &= save(&w, out + QStringLiteral("/chart_hours.png"));
    chart->hourUnknown->setChecked(false);
    // Typing part of a name lists what it finds; the list is a window of its own, so the
    // picture is taken from the screen.
    chart->birthplace->edit->setFocus();
    chart->birthplace->edit->setText(QStringLiteral("喀什"));
    chart->birthplace->edit->completer()->setCompletionPrefix(QStringLiteral("喀什"));
    chart->birthplace->edit->completer()->complete();
    settle(300);
    {
        const QRect r = w.frameGeometry();
        const QPixmap shot =
            QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        const QString path = out + QStringLiteral("/birthplace_search.png");
        const bool saved = shot.save(path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
        ok &= saved;
    }
    chart->birthplace->edit->completer()->popup()->hide();
    tovi::ui::BirthplaceDialog dialog(&w);
    dialog.region->setCurrentText(QStringLiteral("新疆维吾尔自治区"));
    dialog.city->setCurrentText(QStringLiteral("喀什地区"));
    dialog.county->setCurrentText(QStringLiteral("喀什市"));
    dialog.show();
    settle();
    ok &= save(&dialog, out + QStringLiteral("/birthplace_cascade.png"));
    dialog.close();
    chart->birthplace->setPlaceText(QString());
    return ok;
}

// The marks of a list that follows a click on a doubtful name and a star; the report of a name
// the check blocks; the printed report as a PDF page (scripts/screenshot turns it into a picture).
bool windowFaultPictures(tovi::ui::MainWindow& w, const QString& out) {
    bool ok = true;
    auto* naming = w.naming;
    naming->source->setCurrentIndex(0);
    naming->sex->setCurrentIndex(0);
    naming->nameLength->setCurrentIndex(1);
    naming->filter->setChecked(false);
    naming->surname->setText(QStringLiteral("王"));
    naming->start->click();
    w.onToolbarClick(0);
    settle();
    // A click on the first doubtful (underlined) name opens its report; back on the list, a star.
    const auto& listed = naming->proposals();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto& marks = listed[i].marks;
        if (std::find(marks.begin(), marks.end(), tovi::warnedNameMark()) == marks.end()) continue;
        emit naming->proposalChosen(tovi::ui::fromGbk(listed[i].surname),
                                    tovi::ui::fromGbk(listed[i].givenName), QString(), QString());
        break;
    }
    w.onToolbarClick(0);
    if (listed.size() > 2) emit naming->starToggled(2);
    naming->start->click();
    if (naming->proposals().size() > 2 && !naming->isStarred(2)) emit naming->starToggled(2);
    settle();
    ok &= save(&w, out + QStringLiteral("/naming_marks.png"));

    auto* score = w.score;
    score->surname->setText(QStringLiteral("王"));
    score->givenName->setText(QStringLiteral("屎"));
    score->year->setCurrentText(QStringLiteral("2024"));
    score->month->setCurrentText(QStringLiteral("3"));
    score->day->setCurrentText(QStringLiteral("15"));
    score->hour->setCurrentText(QStringLiteral("9"));
    score->start->click();
    w.onToolbarClick(2);
    settle();
    ok &= save(&w, out + QStringLiteral("/score_blocked.png"));

    score->givenName->setText(QStringLiteral("子涵"));
    score->start->click();
    const QString pdf = out + QStringLiteral("/report_page.pdf");
    const bool written = tovi::ui::writePdf(score->printableHtml(), pdf);
    std::printf("%s %s\n", written ? "wrote" : "FAILED", qPrintable(pdf));
    return ok && written;
}

}  // namespace

int main(int argc, char** argv) {
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    int width = 0, height = 0;
    if ((argc != 3 && argc != 4) ||
        (argc == 4 &&
         (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0))) {
        std::fprintf(stderr, "usage: tovi-screenshot OUTPUT_DIR INSTALLATION_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QDir installation(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out);
    QTemporaryDir scratch;
    for (const char* name : {"installation.ini", "DllLogin.edb", "china.she"}) {
        QFile::copy(installation.filePath(QLatin1String(name)),
                    scratch.filePath(QLatin1String(name)));
    }

    tovi::ui::MainWindow w;
    tovi::ui::StartupOptions options;
    options.singleInstance = false;
    options.refuseDebugger = false;
    options.directory = scratch.path().toStdString() + "/";
    if (!w.initMainWindow(options)) return 1;
    if (width > 0) w.resize(width, height);
    w.show();
    settle(400);

    auto* naming = w.naming;
    naming->surname->setText(QStringLiteral("王"));
    naming->sex->setCurrentIndex(0);
    naming->nameLength->setCurrentIndex(0);
    naming->filter->setChecked(true);
    naming->year->setCurrentText(QStringLiteral("2024"));
    naming->month->setCurrentText(QStringLiteral("3"));
    naming->day->setCurrentText(QStringLiteral("15"));
    naming->hour->setCurrentText(QStringLiteral("9"));
    naming->start->click();

    w.chart->year->setText(QStringLiteral("2024"));
    w.chart->month->setText(QStringLiteral("3"));
    w.chart->day->setText(QStringLiteral("15"));
    w.chart->hour->setText(QStringLiteral("9"));
    w.chart->query->click();

    auto* score = w.score;
    score->surname->setText(QStringLiteral("王"));
    score->givenName->setText(QStringLiteral("子涵"));
    score->year->setCurrentText(QStringLiteral("2024"));
    score->month->setCurrentText(QStringLiteral("3"));
    score->day->setCurrentText(QStringLiteral("15"));
    score->hour->setCurrentText(QStringLiteral("9"));
    // Three names kept among the favourites, marked and annotated by the parents.
    for (const QString& given :
         {QStringLiteral("浩然"), QStringLiteral("嘉懿"), QStringLiteral("子涵")}) {
        score->givenName->setText(given);
        score->start->click();
        score->star->click();
    }
    {
        auto kept = w.favourites().all();
        if (kept.size() == 3) {
            kept[0].fatherMark = true;
            kept[0].note = tovi::ui::toGbk(QStringLiteral("读起来响亮"));
            kept[2].fatherMark = kept[2].motherMark = true;
            kept[2].note = tovi::ui::toGbk(QStringLiteral("奶奶也喜欢"));
            for (const auto& f : kept) w.favourites().update(f);
        }
    }

    // One proposed name kept with its star, as a click on the star would.
    if (naming->proposals().size() > 1) emit naming->starToggled(1);

    w.characters->input->setText(QStringLiteral("龍 湾 明"));
    w.characters->query->click();

    w.articles->titles->setCurrentRow(15);

    bool ok = true;
    const char* names[] = {"naming", "chart", "score", "characters", "articles"};
    for (int tab = 0; tab < 5; ++tab) {
        w.onToolbarClick(tab);
        settle();
        ok &= save(&w, QStringLiteral("%1/%2.png").arg(out, QLatin1String(names[tab])));
    }

    // The share card of the last scored name (王子涵), as a phone would show it.
    if (const auto card = score->shareCard(false)) {
        const QString path = out + QStringLiteral("/share_card.png");
        const QString failed = tovi::ui::savePng(tovi::ui::renderShareCard(*card), path);
        std::printf("%s %s\n", failed.isEmpty() ? "wrote" : "FAILED", qPrintable(path));
        ok &= failed.isEmpty();
    }

    // The shortlist card of the three favourites.
    {
        const auto cards =
            tovi::favouriteCards(tovi::characterTables(), w.favourites().all(), false);
        const QString path = out + QStringLiteral("/share_shortlist.png");
        const QString failed = tovi::ui::savePng(tovi::ui::renderShortlistCard(cards), path);
        std::printf("%s %s\n", failed.isEmpty() ? "wrote" : "FAILED", qPrintable(path));
        ok &= failed.isEmpty();
    }

    // The naming tab's further conditions, filled in as a family might.
    {
        auto* conditions = w.naming->conditions();
        conditions->fixedChar->setText(QStringLiteral("嘉"));
        conditions->fixedPlace->setCurrentIndex(1);
        conditions->avoided->setText(QStringLiteral("明 华"));
        conditions->levelOneOnly->setChecked(true);
        w.onToolbarClick(0);
        w.naming->moreConditions->click();
        settle();
        ok &= save(conditions, out + QStringLiteral("/conditions.png"));
        conditions->clearAll->click();
        conditions->close->click();
    }

    // A second son beside an elder brother 子涵, and pairs for twin girls, scored for the same
    // birth.
    {
        auto* conditions = w.naming->conditions();
        const int sex = naming->sex->currentIndex(), length = naming->nameLength->currentIndex();
        naming->sex->setCurrentIndex(0);
        naming->nameLength->setCurrentIndex(1);
        conditions->sibling->setText(QStringLiteral("子涵"));
        naming->start->click();
        w.onToolbarClick(0);
        settle();
        ok &= save(&w, out + QStringLiteral("/sibling_names.png"));
        conditions->sibling->clear();
        conditions->twins->setChecked(true);
        naming->sex->setCurrentIndex(1);
        naming->start->click();
        settle();
        ok &= save(&w, out + QStringLiteral("/twin_names.png"));
        conditions->clearAll->click();
        naming->sex->setCurrentIndex(sex);
        naming->nameLength->setCurrentIndex(length);
    }

    // Names from the 诗经 for a girl, scored for the same birth; then the report of the first one.
    {
        naming->source->setCurrentIndex(2);
        naming->sex->setCurrentIndex(1);
        naming->nameLength->setCurrentIndex(1);
        naming->start->click();
        w.onToolbarClick(0);
        settle();
        ok &= save(&w, out + QStringLiteral("/verse_names.png"));
        const auto& shown = naming->proposals();
        if (!shown.empty()) {
            const QString verse = tovi::ui::fromGbk(shown.front().extra);
            emit naming->proposalChosen(tovi::ui::fromGbk(shown.front().surname),
                                        tovi::ui::fromGbk(shown.front().givenName), verse,
                                        naming->proposalPoem(0));
            settle();
            // The verse and its whole poem, the name's line marked.
            scrollTo(w.score->result, QStringLiteral("名字出处"));
            settle();
            ok &= save(&w, out + QStringLiteral("/verse_score.png"));
        }
        naming->source->setCurrentIndex(0);
    }

    w.onToolbarClick(7);
    settle();
    ok &= save(w.favouritesWindow(), out + QStringLiteral("/favourites.png"));
    {
        auto* table = w.favouritesWindow()->table;
        table->setSelectionMode(QAbstractItemView::MultiSelection);
        table->selectRow(0);
        table->selectRow(2);
        w.favouritesWindow()->compare->click();
        settle();
        if (auto* comparison = w.favouritesWindow()->findChild<tovi::ui::ComparisonWindow*>()) {
            ok &= save(comparison, out + QStringLiteral("/comparison.png"));
            comparison->close();
        } else {
            ok = false;
        }
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    w.favouritesWindow()->close();

    ok &= chartAdditions(w, out);
    ok &= windowFaultPictures(w, out);

    w.onToolbarClick(0);
    QTimer::singleShot(900, [&] {
        if (auto* about = w.aboutWindow()) {
            ok &= save(about, out + QStringLiteral("/about.png"));
            about->close();
        }
    });
    w.onToolbarClick(5);

    // Qt's own texts in Chinese: an input's context menu and a message box's buttons.
    std::unique_ptr<QMenu> menu(w.naming->surname->createStandardContextMenu());
    menu->popup(w.naming->surname->mapToGlobal(QPoint(20, 20)));
    settle();
    ok &= save(menu.get(), out + QStringLiteral("/menu.png"));
    menu->close();
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("友情提示："),
        QStringLiteral("更新完成，点击确定将自动运行程序，点击取消您需要自己手动运行程序！"),
        QMessageBox::Ok | QMessageBox::Cancel, &w);
    box.show();
    settle();
    ok &= save(&box, out + QStringLiteral("/message.png"));
    box.close();
    return ok ? 0 : 1;
}
