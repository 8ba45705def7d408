// The security icon files the build draws: each is an icon file Qt reads back
// at 48, 32 and 16 pixels, and no two icons look alike.
#include "tools/security_icons/security_icons.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Reads the installed seguridad file with this number. A missing or unreadable file gives an empty
// array, which the size check in the test then rejects.
QByteArray builtIcon(int number) {
    QFile file(QStringLiteral(QUORVEX_INSTALL_DIR "/seguridad%1.dll").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the bytes by value so the buffer reads a copy that lasts for the whole call. Each frame is
// read in stored order and converted to ARGB32 before it is compared with the tool's drawings.
QList<QImage> picturesIn(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> pictures;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        pictures << reader.read().convertToFormat(QImage::Format_ARGB32);
    }
    return pictures;
}

TEST(SecurityIconsTest, EachBuiltIconHoldsItsPictureAtThreeSizes) {
    for (int number = 1; number <= security_icons::kCount; ++number) {
        SCOPED_TRACE(number);
        const QByteArray icon = builtIcon(number);
        // At least six bytes, the size of an icon file's header, before its first four bytes are
        // compared.
        ASSERT_GE(icon.size(), 6);
        EXPECT_EQ(icon.left(4), QByteArray("\0\0\1\0", 4)) << "an icon, not a cursor";
        // The file must match byte for byte what iconFile makes from the 48, 32 and 16 pixel
        // drawings. The frame checks below rely on that order.
        EXPECT_EQ(icon, security_icons::iconFile({security_icons::draw(number, 48),
                                                  security_icons::draw(number, 32),
                                                  security_icons::draw(number, 16)}))
            << "the build's file is the tool's drawing";
        const QList<QImage> pictures = picturesIn(icon);
        ASSERT_EQ(pictures.size(), 3);
        EXPECT_EQ(pictures[0].size(), QSize(48, 48));
        EXPECT_EQ(pictures[1].size(), QSize(32, 32));
        EXPECT_EQ(pictures[2].size(), QSize(16, 16));
        EXPECT_EQ(pictures[0], security_icons::draw(number, 48));
        // Pixel (0, 47) is the bottom-left corner of the 48-pixel frame.
        EXPECT_EQ(qAlpha(pictures[0].pixel(0, 47)), 0) << "the corners are transparent";
    }
}

TEST(SecurityIconsTest, NoTwoIconsLookAlike) {
    for (int a = 1; a <= security_icons::kCount; ++a) {
        // Each pair with a below b is compared once, so for kCount icons this makes
        // kCount·(kCount−1)/2 comparisons.
        for (int b = a + 1; b <= security_icons::kCount; ++b) {
            EXPECT_NE(security_icons::draw(a, 48), security_icons::draw(b, 48)) << a << " and " << b;
        }
    }
}

} // namespace
} // namespace qv::test
