#include "ui/svg_icon.h"

namespace tovi::ui {

// On Windows the images are compiled in as PNG drawn from the SVG files at build time, under the
// same names with .png.
QIcon svgIcon(const QString& path) {
    QString png = path;
    if (png.endsWith(QLatin1String(".svg"))) png.replace(png.size() - 4, 4, QStringLiteral(".png"));
    return QIcon(png);
}

}  // namespace tovi::ui
