/*
 * Answers requests for the two toolbar overflow icons with SVG images from the program's resources
 * and passes other standard icons on to the proxied style, which keeps their usual look.
 */
#include "ui/application_style.h"

#include "ui/svg_icon.h"

namespace tovi::ui {

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                     const QWidget* widget) const {
    switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            return svgIcon(QStringLiteral(":/icons/toolbar-more.svg"));
        case SP_ToolBarVerticalExtensionButton:
            return svgIcon(QStringLiteral(":/icons/toolbar-more-down.svg"));
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
    }
}

}  // namespace tovi::ui
