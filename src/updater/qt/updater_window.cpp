/*
 * Runs an update from the version check to the restart prompt. onCreated() decides whether an
 * update goes on and starts the transfer. Transfer events arrive at onDownloadEvent() on another
 * thread and are queued to the window's thread, while a timer polls the downloader for the
 * display. Completion leads to finish(), which checks the package, stops the main program,
 * installs, and offers a restart. packageSize_ is the state both threads touch, so it is atomic;
 * the flags belong to the window's thread.
 */
#include "updater/qt/updater_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/files.h"
#include "platform/installation.h"
#include "platform/process_tools.h"
#include "platform/program_files.h"
#include "platform/spawn.h"
#include "platform/window_tools.h"
#include "updater/progress_labels.h"
#include "updater/update_package.h"
#include "updater/version_check.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

const char* const kCaption = "Tovi软件工作室-软件自动升级程序";
const char* const kNotice =
    "    如果升级进度一直为 0 或不动 请耐心等一下 你也可以点击取消升级 下次启动在升级";
// Used twice: when the version store cannot be opened at the start, and when finishUpdate()
// reports StoreFailed.
const char* const kStoreMissing = "升级所需文件不存在，请重新安装程序！";
const char* const kRestartQuestion =
    "更新完成，点击确定将自动运行程序，点击取消您需要自己手动运行程序！";
const char* const kFriendlyCaption = "友情提示：";
const char* const kStartFailed = "自动运行失败，请手动运行程序！";

QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h,
              const char* text = "") {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(x, y, w, h);
    return l;
}

// A message box with an OK button and the platform's default caption.
void plainMessage(QWidget* parent, const char* text, QMessageBox::Icon icon = QMessageBox::NoIcon,
                  const QString& extra = {}) {
    QMessageBox box(icon, QString(), QString::fromUtf8(text) + extra, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

UpdaterWindow::UpdaterWindow(Downloader& downloader, DownloadSettings& settings,
                             std::string directory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      downloader_(downloader),
      settings_(settings),
      directory_(std::move(directory)) {
    setWindowTitle(QString::fromUtf8(kCaption));
    // The size is fixed because the children sit at absolute coordinates, with no layout to move
    // them.
    setFixedSize(362, 162);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QString::fromUtf8("进度条_下载进度显示"));
    progress_->setGeometry(12, 10, 300, 18);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    percent_ = label(this, "标签_下载百分比", 319, 10, 25, 18);
    label(this, "标签1", 29, 42, 35, 18, "速度：");
    speed_ = label(this, "标签_下载速度", 73, 42, 72, 18);
    label(this, "标签2", 181, 42, 59, 18, "文件大小：");
    size_ = label(this, "标签_大小", 251, 42, 80, 18);
    QLabel* notice = label(this, "透明标签4", 17, 69, 321, 27, kNotice);
    notice->setWordWrap(true);
    notice->setAttribute(Qt::WA_TranslucentBackground);
    notice->setAutoFillBackground(false);
    cancel_ = new QPushButton(QString::fromUtf8("取消"), this);
    cancel_->setObjectName(QString::fromUtf8("按钮_取消升级"));
    cancel_->setGeometry(282, 99, 60, 20);
    connect(cancel_, &QPushButton::clicked, this, [this] { endUpdater(); });
    // Why an update does not go on, beside the 取消 button.
    status_ = label(this, "标签_升级状态", 12, 99, 265, 20);
    status_->setStyleSheet(QStringLiteral("color: #b00000;"));

    // Only created here; onCreated() starts it once the transfer has started, so the other
    // outcomes never poll the downloader.
    tick_ = new QTimer(this);
    tick_->setObjectName(QString::fromUtf8("时钟_取下载状态"));
    connect(tick_, &QTimer::timeout, this, [this] { showDownloadProgress(); });
}

// True means that the window is to be shown, not that a transfer runs: a refused release or a
// failed start also returns true, so that the status line can be read.
bool UpdaterWindow::onCreated() {
    const InstalledVersion installed = readInstalledVersion(directory_);
    if (!installed.opened) {
        plainMessage(nullptr, kStoreMissing);
        return false;
    }
    remoteVersion_ = fetchRemoteVersion(directory_);
    if (!isUpdateDue(installed.version, remoteVersion_)) return false;

    // Only a release signed by the publisher, for this very version and newer than the
    // installed one, goes on; otherwise the window says why and nothing is stopped.
    const ReleaseCheck release = checkRelease(directory_, installed.version, remoteVersion_);
    if (!release.manifest) {
        showProblem(release.problem);
        return true;
    }
    // Kept for the whole run: the download and both later steps in finish() work from this one
    // manifest, not from a newly fetched one.
    release_ = *release.manifest;

    // A read-only installation cannot be updated: one message, and the main program runs on.
    if (!canWriteInFolder(directory_)) {
        plainMessage(nullptr, "无法升级：安装文件夹不可写入。", QMessageBox::Warning,
                     QString::fromStdString(" " + directory_));
        return false;
    }

    // The handler captures this window, so it must not be called once the window is gone. main()
    // therefore releases the downloader inside the window's scope, even when endUpdater() has done
    // so already.
    if (!startPackageDownload(downloader_, settings_, directory_, release_,
                              [this](int code, int a, std::int64_t value, int b, int c) {
                                  return onDownloadEvent(code, a, value, b, c);
                              })) {
        showProblem("无法开始下载升级包。");
        return true;
    }
    tick_->start(150);
    return true;
}

void UpdaterWindow::showProblem(const std::string& why) {
    const QString text = QString::fromStdString(why);
    status_->setText(text);
    // The label is 265 pixels wide and does not wrap, so the tooltip carries the full text of a
    // longer message.
    status_->setToolTip(text);
}

void UpdaterWindow::showDownloadProgress() {
    // Until the size event arrives packageSize_ is 0 and the bar stays at 0. With 52,428,800 of
    // 104,857,600 bytes the bar stands at 50, and the label, taken from the bar, reads "50%".
    progress_->setValue(progressPercent(downloader_.downloadedBytes(), packageSize_.load()));
    percent_->setText(QString::fromStdString(percentLabel(progress_->value())));
    speed_->setText(QString::fromStdString(speedLabel(downloader_.currentSpeed())));
}

// Widgets may be touched only on the window's thread, so the work is posted there with queued
// calls. Because this window is their context object, Qt drops calls still pending when it is
// destroyed. Codes other than these three are ignored.
int UpdaterWindow::onDownloadEvent(int code, int, std::int64_t value, int, int) {
    if (code == kDownloadSizeKnown) {
        packageSize_.store(value);
        QMetaObject::invokeMethod(
            this, [this, value] { size_->setText(QString::fromStdString(sizeLabel(value))); },
            Qt::QueuedConnection);
    } else if (code == kDownloadComplete) {
        QMetaObject::invokeMethod(
            this, [this] { onTransferComplete(); }, Qt::QueuedConnection);
    } else if (code == kDownloadFailed) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // One last refresh before the tick stops leaves the display at the point the
                // transfer reached. The window then stays open with the reason.
                showDownloadProgress();
                tick_->stop();
                showProblem(downloader_.failure());
            },
            Qt::QueuedConnection);
    }
    return 0;
}

void UpdaterWindow::onTransferComplete() {
    // A second completion event must not schedule finish() again, which would install and prompt
    // twice.
    if (completed_) return;
    completed_ = true;
    // The tick keeps running for this half second, about three refreshes at 150 ms, so the display
    // can catch up with the last bytes before finish() takes over.
    QTimer::singleShot(500, this, [this] {
        tick_->stop();
        finish();
    });
}

void UpdaterWindow::stopMainProgram() {
    // The process that owns a main window, found by window class, and only when its program
    // file lies in this installation's folder; never a process by name.
    for (const WindowHandle window : listWindows()) {
        if (windowClassName(window) != kMainWindowClass) continue;
        // The flag is set only when a process was really ended, and one success among several
        // windows is enough. finish() reads it to decide whether a rejected update has to start
        // the program again.
        if (terminateProcessInFolder(processIdOfWindow(window), directory_))
            stoppedMainProgram_ = true;
    }
}

void UpdaterWindow::finish() {
    // The main program runs on until the package is here and is the signed release's: a
    // transfer that fails, stalls or brings something else stops nothing.
    std::string problem = checkDownloadedPackage(directory_, release_);
    // Starting from PackageRejected sends a failed check through the same branch as a rejection by
    // finishUpdate(), but with the main program still running.
    FinishResult result{FinishOutcome::PackageRejected, problem};
    if (problem.empty()) {
        // Must come before finishUpdate(), so that the program is not running while its files are
        // replaced.
        stopMainProgram();
        result = finishUpdate(directory_, release_);
    }
    switch (result.outcome) {
        case FinishOutcome::PackageRejected: {
            showProblem(result.problem);
            const std::string homePage = readInstallationSettings(directory_).homePage;
            plainMessage(
                this,
                "升级错误，请重新升级，如果多次出现这个问题，请到官方: ", QMessageBox::Critical,
                QString::fromStdString(homePage) + QString::fromUtf8(" 获得帮助！") +
                    (result.problem.empty() ? QString()
                                            : "\n" + QString::fromStdString(result.problem)));
            // The update did not happen: the main program it stopped runs again.
            if (stoppedMainProgram_) {
                const std::string program = fileInDirectory(directory_, mainProgramFileName());
                if (QFileInfo(QString::fromStdString(program)).isFile()) startProgram(program);
            }
            endUpdater();
            return;
        }
        case FinishOutcome::StoreFailed:
            plainMessage(this, kStoreMissing);
            // Set before close(), or closeEvent() would call endUpdater() and leave the event loop
            // before the restart prompt below is shown.
            flowClosing_ = true;
            close();
            break;
        case FinishOutcome::Updated:
            break;
    }
    // Reached after Updated and also after StoreFailed; only a rejected package has returned
    // above.
    restartPrompt();
    endUpdater();
}

void UpdaterWindow::restartPrompt() {
    // After StoreFailed the window is already closed, so the box then stands alone instead of
    // belonging to a hidden parent.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kFriendlyCaption),
                    QString::fromUtf8(kRestartQuestion), QMessageBox::Ok | QMessageBox::Cancel,
                    isVisible() ? this : nullptr);
    if (box.exec() != QMessageBox::Ok) return;
    const std::string program = fileInDirectory(directory_, mainProgramFileName());
    if (!QFileInfo(QString::fromStdString(program)).isFile() || !startProgram(program)) {
        plainMessage(nullptr, kStartFailed);
    }
}

// The common end for the cancel button, the close box and finish(). The tick stops before the
// downloader it reads is released. exit(0) only tells the event loop to leave and then returns, so
// callers still run their remaining lines.
void UpdaterWindow::endUpdater() {
    tick_->stop();
    downloader_.release();
    flowClosing_ = true;
    hide();
    QCoreApplication::exit(0);
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // main() turns off quitting on the last closed window, so accepting the event alone would
    // leave the process running without a window.
    if (!flowClosing_) endUpdater();
}

}  // namespace tovi
