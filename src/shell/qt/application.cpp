#include "shell/qt/application.h"

#include <QFont>
#include <cstdlib>

// The icons are compiled into the static Qt library; this pulls them into every program.
static void initIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace tovi::ui {

void preferX11Platform() {
    if (std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
}

void setUpApplication(const char* windowClass) {
    initIcons();
    QApplication::setApplicationName(QString::fromLatin1(windowClass));
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(13);
    QApplication::setFont(font);
}

}  // namespace tovi::ui
