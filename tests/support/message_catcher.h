#pragma once
// Answers the next message box with OK (or with `answer`, a button of a question) and remembers
// its text: made before the call that shows the box, it polls the application's modal widget
// until one appears.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace tovi::ui {

class MessageCatcher {
  public:
    explicit MessageCatcher(QMessageBox::StandardButton answer = QMessageBox::NoButton)
        : answer_(answer) {
        QTimer::singleShot(0, [this] { poll(); });
    }
    QString text;

  private:
    QMessageBox::StandardButton answer_;
    void poll() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            if (QAbstractButton* chosen = box->button(answer_)) {
                chosen->click();
            } else {
                box->accept();
            }
            return;
        }
        QTimer::singleShot(10, [this] { poll(); });
    }
};

}  // namespace tovi::ui
