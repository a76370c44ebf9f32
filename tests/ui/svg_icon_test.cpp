// The programs' SVG icons draw exactly what the toolkit's own SVG icons draw, at every size and
// in every mode, and an image that cannot be read makes a null icon as there.
#include "ui/svg_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tovi::ui {
namespace {

TEST(SvgIcon, DrawsWhatTheToolkitsSvgIconsDraw) {
    const QStringList images = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    ASSERT_GE(images.size(), 10);
    for (const QString& name : images) {
        const QString path = QStringLiteral(":/icons/") + name;
        const QIcon ours = svgIcon(path);
        const QIcon toolkits(path);
        ASSERT_FALSE(ours.isNull()) << name.toStdString();
        for (const QSize size : {QSize(16, 16), QSize(24, 24), QSize(48, 48), QSize(30, 12)}) {
            for (const QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage drawn = ours.pixmap(size, mode).toImage();
                EXPECT_FALSE(drawn.isNull());
                EXPECT_EQ(drawn, toolkits.pixmap(size, mode).toImage())
                    << name.toStdString() << " " << size.width() << "x" << size.height() << " mode "
                    << int(mode);
                EXPECT_EQ(ours.actualSize(size, mode), toolkits.actualSize(size, mode));
            }
        }
        // Drawn again from what was kept.
        EXPECT_EQ(ours.pixmap(QSize(24, 24)).toImage(), toolkits.pixmap(QSize(24, 24)).toImage());
    }
}

TEST(SvgIcon, AnImageThatCannotBeReadMakesANullIcon) {
    for (const QString& path : {QStringLiteral(":/icons/no-such-image.svg"),
                                QStringLiteral(TOVI_SOURCE_DIR "/README.md")}) {
        const QIcon icon = svgIcon(path);
        EXPECT_TRUE(icon.isNull()) << path.toStdString();
        EXPECT_TRUE(icon.pixmap(QSize(24, 24)).isNull());
        EXPECT_EQ(icon.actualSize(QSize(24, 24)), QSize());
    }
}

}  // namespace
}  // namespace tovi::ui
