// The designed fonts: Wine's Tahoma and MS Sans Serif, loaded by the program
// from Wine's own folder, and Liberation Sans for Arial, where the host has
// them (scripts/setup.sh installs them); a narrower fallback where it has not.
#include "platform/desktop/designed_fonts.h"

#include <QFile>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace qv {
namespace {

bool wineFontsInstalled() {
    return QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) &&
           QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")) &&
           QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
}

struct Case {
    DesignedFace face;
    qreal points;
    bool bold;
    const char* drawnIn;
};

TEST(DesignedFontsTest, EachFaceIsDrawnInItsOwnMetricsWithoutNarrowing) {
    if (!wineFontsInstalled()) {
        GTEST_SKIP() << "fonts-wine is not installed";
    }
    const Case cases[] = {
        {DesignedFace::tahoma, 8.25, false, "Tahoma"},
        {DesignedFace::tahoma, 12, true, "Tahoma"},
        // The free MS Sans Serif is bitmaps of 13, 16 and 20 pixels, without a
        // bold: 9.75 points are its 13 pixels; its bold is Tahoma's.
        {DesignedFace::msSansSerif, 9.75, false, "MS Sans Serif"},
        {DesignedFace::msSansSerif, 9.75, true, "Tahoma"},
        {DesignedFace::msSansSerif, 8.25, false, "Tahoma"},
    };
    for (const Case& c : cases) {
        const QFont font = designedFont(c.face, c.points, c.bold);
        const QFontInfo shown(font);
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.drawnIn)) << c.points << " bold " << c.bold;
        EXPECT_EQ(shown.bold(), c.bold) << c.drawnIn;
        EXPECT_EQ(font.stretch(), QFont::AnyStretch) << c.drawnIn;
    }
}

TEST(DesignedFontsTest, ArialIsDrawnInLiberationSansOrNarrowerInTheFallback) {
    const QFont font = designedFont(DesignedFace::arial, 9, false);
    if (hasDesignedMetrics(DesignedFace::arial, 9, false)) {
        EXPECT_EQ(font.stretch(), QFont::AnyStretch);
        EXPECT_TRUE(QFontInfo(font).family() == "Arial" || QFontInfo(font).family() == "Liberation Sans");
    } else {
        EXPECT_EQ(font.stretch(), 85);
    }
}

TEST(DesignedFontsTest, APixelFontKeepsTheFaceAndWeight) {
    const QFont font = designedPixelFont(DesignedFace::tahoma, 24, true);
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
}

} // namespace
} // namespace qv
