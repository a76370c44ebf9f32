#pragma once
// Answers the next message box with OK and remembers its text: made before the call that shows
// the box, it polls the application's modal widget until one appears.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace tovi::ui {

class MessageCatcher {
  public:
    MessageCatcher() {
        QTimer::singleShot(0, [this] { poll(); });
    }
    QString text;

  private:
    void poll() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
            return;
        }
        QTimer::singleShot(10, [this] { poll(); });
    }
};

}  // namespace tovi::ui
