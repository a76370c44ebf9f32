// Entry of the main program.
#include <QApplication>
#include <QMessageBox>

#include "app/qt/main_window.h"
#include "platform/detached_work.h"
#include "platform/font_configuration.h"
#include "platform/personal_installation.h"
#include "platform/program_directory.h"
#include "platform/program_files.h"
#include "ui/application.h"
#include "updater/update_journal.h"

namespace {

int run(int argc, char** argv) {
    const std::jthread fontConfiguration = tovi::readFontConfiguration();
    tovi::ui::StartupOptions options;
    const std::string program = tovi::programDirectory();
    // An update cut short by a kill is finished (or undone) before anything else runs, so the
    // program never starts on a mixture of old and new files.
    tovi::completeInterruptedUpdate(program);
    // Installed for every user: settings and record store in the user's own folders, made on
    // the first start; the package manager updates the program, not the updater.
    tovi::PersonalSetup personal{true, {}};
    std::string settings = program;
    if (tovi::isSharedInstallation(program)) {
        const tovi::PersonalFolders folders = tovi::personalFolders();
        personal = tovi::preparePersonalInstallation(program, folders, TOVI_SHIPPED_VERSION);
        settings = folders.settings;
        options.settingsDirectory = settings;
        options.startUpdater = false;
    }
    tovi::ui::preferX11Platform();
    QApplication app(argc, argv);
    const std::jthread fonts = tovi::ui::fillFontDatabase();
    tovi::ui::setUpApplication(tovi::kMainWindowClass);
    if (!personal.ok) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("友情提示："),
                        QString::fromStdString(personal.problem), QMessageBox::Ok);
        box.exec();
        return 1;
    }

    tovi::ui::applySkin(program);
    tovi::ui::MainWindow window(tovi::ui::HiddenTabs::AfterFirstPaint);
    if (!window.initMainWindow(options)) return 0;
    window.show();
    app.exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A news fetch or record-store step may still be running on its own thread; the window and
    // the application are gone by now, and the exit handlers would tear libraries down under it.
    tovi::endProcess(run(argc, argv), std::chrono::seconds(1));
}
