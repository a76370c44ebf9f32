#pragma once
// Icons drawn from the programs' SVG images. The toolkit's own SVG icons come from a plugin
// that is looked up and loaded with the first icon, and they read each image twice: once to
// check it when the icon is made and again to draw it. These read an image once, when it is
// first drawn, and draw the same pixels at every size and in every mode.
#include <QIcon>
#include <QString>

namespace tovi::ui {

// The icon of the SVG image at `path` (a file or a resource such as ":/icons/app.svg").
QIcon svgIcon(const QString& path);

}  // namespace tovi::ui
