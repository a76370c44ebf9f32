#include "shell/qt/application.h"

#include <QFont>
#include <cstdlib>

namespace tovi::ui {

void preferX11Platform() {
    if (std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
}

void setUpApplication(const char* windowClass) {
    QApplication::setApplicationName(QString::fromLatin1(windowClass));
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(13);
    QApplication::setFont(font);
}

}  // namespace tovi::ui
