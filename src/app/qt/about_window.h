#pragma once
// The About window: the program's name and version, the maker's contact details, a legal
// notice and the works thanked as sources; it fades in when it opens.
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "platform/installation.h"

namespace tovi::ui {

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    AboutWindow(const QString& mainCaption, const InstallationSettings& settings,
                QWidget* parent = nullptr);

    int fadeStep() const { return fadeStep_; }
    QTimer* fadeTimer() const { return timer_; }
    QLabel* versionLabel() const { return version_; }

    // The handler of the fade-in timer's tick.
    void fadeInStep();

  private:
    QLabel* version_;
    QTimer* timer_;
    int fadeStep_ = 0;
};

}  // namespace tovi::ui
