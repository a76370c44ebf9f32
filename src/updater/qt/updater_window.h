#pragma once
// The updater window and the updater's whole sequence: version check, stopping the main
// program, the transfer with its progress display, the finishing steps and the restart prompt.
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <string>

#include "updater/downloader.h"
#include "updater/release_manifest.h"

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tovi {

class UpdaterWindow : public QWidget {
    Q_OBJECT

  public:
    // `downloader` and `settings` outlive the window; `directory` is programDirectory().
    UpdaterWindow(Downloader& downloader, DownloadSettings& settings, std::string directory);

    // The creation handler: the version check and, when an update is due, stopping the main
    // program, the start of the transfer and of the progress tick. False when the updater is to
    // end here (no update due, or the store could not be opened); the window is then not shown.
    bool onCreated();

    // The progress tick (every 150 ms while the transfer runs).
    void showDownloadProgress();

    // The download component's event handler; called on the transfer's thread.
    int onDownloadEvent(int code, int, std::int64_t value, int, int);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void onTransferComplete();
    void finish();
    // Stops the main program of this installation (found by its window's class).
    void stopMainProgram();
    void restartPrompt();
    void endUpdater();
    // Shows why the update does not go on in the status line; the window waits for 取消 or
    // its close box.
    void showProblem(const std::string& why);

    Downloader& downloader_;
    DownloadSettings& settings_;
    std::string directory_;
    std::string remoteVersion_;
    ReleaseManifest release_;
    std::atomic<std::int64_t> packageSize_{0};
    bool stoppedMainProgram_ = false;
    bool completed_ = false;    // event 4 arrived; the finishing steps are under way
    bool flowClosing_ = false;  // the sequence itself closes the window

    QProgressBar* progress_;
    QLabel* percent_;
    QLabel* speed_;
    QLabel* size_;
    QPushButton* cancel_;
    QLabel* status_;
    QTimer* tick_;
};

}  // namespace tovi
