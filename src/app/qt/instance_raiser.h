#pragma once
// The running copy's window comes to the front when a second copy starts: the first copy listens
// on a local socket in the per-user lock folder, and a second copy connects to it before it ends.
#include <QLocalServer>
#include <QPointer>
#include <QWidget>
#include <string>

namespace tovi::ui {

// Listens on `socketPath` for as long as it lives and brings `window` to the front on every
// connection. The socket lies in the caller's private lock folder; a stale one left by a crash
// is replaced (the caller holds the instance lock, so no live copy uses it).
class InstanceRaiser : public QObject {
    Q_OBJECT
  public:
    InstanceRaiser(const std::string& socketPath, QWidget* window);
    bool listening() const { return server_->isListening(); }

  private:
    void raiseWindow();
    QLocalServer* server_;
    QPointer<QWidget> window_;
};

// Asks the copy listening on `socketPath` to bring its window to the front. False when no copy
// answered within a short wait.
bool askRunningCopyToRaise(const std::string& socketPath);

}  // namespace tovi::ui
