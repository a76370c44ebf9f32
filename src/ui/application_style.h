#pragma once
// The programs' widget style: the platform's default style with the toolbar's overflow button
// drawn from the programs' own icons. The default style finds that icon by probing every image
// plugin installed, which made the toolbar the slowest control of the main window to build.
#include <QProxyStyle>

namespace tovi::ui {

class ApplicationStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace tovi::ui
