#include "ui/font_families.h"

#include <QFontDatabase>

namespace tovi::ui {

QStringList installedFamily(const QStringList& wanted) {
    // Only the database's own family names: asking by an alias would have the font
    // configuration substitute it, which may name an installed font for a family that is not.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive)) return {family};
    }
    return wanted;
}

}  // namespace tovi::ui
