/*
 * Paints the install menu's background: white, with a dark band at the top reaching 22 pixels
 * below the question label's top, a 30-pixel band along the bottom, and the mark and title in
 * white on the top band.
 */
#include "setup/menu/artwork.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"

#include <QLinearGradient>
#include <QPainter>

namespace qv::menu::artwork {
namespace {

// The gradient runs along x only, so each band shades from left to right whatever its height.
QLinearGradient band(int width) {
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, palette::kNavy);
    gradient.setColorAt(1, palette::kBlue);
    return gradient;
}

} // namespace

QPixmap menuBackground(QSize size, int questionTop) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // With questionTop 80, the banner covers rows 0 to 101, so the question's white text sits on
    // the dark strip.
    const int bannerBottom = questionTop + 22;
    painter.fillRect(QRect(0, 0, size.width(), bannerBottom), band(size.width()));
    painter.fillRect(QRect(0, size.height() - 30, size.width(), 30), band(size.width()));
    art::drawMark(painter, QRectF(96, 14, 38, 44));
    painter.setFont(designedPixelFont(DesignedFace::arial, 30, true));
    painter.setPen(palette::kWhite);
    painter.drawText(QRect(146, 10, size.width() - 146, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Quorvex Antivirus"));
    return picture;
}

} // namespace qv::menu::artwork
