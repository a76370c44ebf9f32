// The family the programs' fonts are asked for by, against the fonts installed here.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "ui/controls.h"
#include "ui/font_families.h"

namespace tovi::ui {
namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kMissing = QStringLiteral("No Such Family Here");

TEST(FontFamilies, TheFirstInstalledFamilyAloneOrTheWholeListWhenNoneIs) {
    ASSERT_TRUE(QFontDatabase::families().contains(kSans)) << "fonts-noto-cjk is not installed";
    const struct {
        QStringList wanted;
        QStringList asked;
    } cases[] = {
        {{kSans, QStringLiteral("WenQuanYi Micro Hei")}, {kSans}},
        {{kMissing, kSans}, {kSans}},
        {{kMissing, QStringLiteral("noto sans cjk sc")}, {QStringLiteral("noto sans cjk sc")}},
        {{kMissing, QStringLiteral("Also Missing")}, {kMissing, QStringLiteral("Also Missing")}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installedFamily(c.wanted), c.asked)
            << c.wanted.join(QLatin1Char(',')).toStdString();
}

TEST(FontFamilies, AFamilyTheConfigurationOnlySubstitutesIsNotTaken) {
    // SimSun is not installed here; the font configuration may still name a font for it.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("SimSun")));
    EXPECT_EQ(installedFamily({QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")}),
              QStringList{QStringLiteral("Noto Serif CJK SC")});
}

TEST(FontFamilies, TheProgramsFontsLoadTheFaceTheyWereAskedFor) {
    EXPECT_EQ(QFontInfo(QFont()).family(), kSans);
    EXPECT_EQ(QFontInfo(songFont(29)).family(), QStringLiteral("Noto Serif CJK SC"));
}

}  // namespace
}  // namespace tovi::ui
