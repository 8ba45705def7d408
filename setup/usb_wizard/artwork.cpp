/*
 * Paints the USB wizard's pictures in code. The page background has a dark title band, a second
 * band at the hint line and a pale area below it. The logo is a shield with a USB plug drawn over
 * it, and there are small refresh and help icons. Shapes are placed as fractions of their box, so
 * each picture scales with the size asked for.
 */
#include "setup/usb_wizard/artwork.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qv::usb::artwork {
namespace {

void drawShield(QPainter& painter, const QRectF& box) {
    QLinearGradient face(box.topLeft(), box.bottomRight());
    face.setColorAt(0, palette::kSky);
    face.setColorAt(1, palette::kNavy);
    // The outline grows with the shield, at a fortieth of its width, but never thinner than one
    // pixel; a 46-wide shield gets 1.15.
    painter.setPen(QPen(palette::kWhite, std::max(1.0, box.width() / 40)));
    painter.setBrush(face);
    painter.drawPath(art::shieldPath(box));
}

// A USB plug standing in the shield.
void drawPlug(QPainter& painter, const QRectF& box) {
    const double w = box.width();
    // The plug's body is 28% of the box wide and centred. The tip sits directly above it, 14% of
    // the box high and 4% of the width narrower on each side. For a 46 by 54 box the body is about
    // 12.9 by 19.4 and starts 21.6 below the box top.
    const QRectF body(box.center().x() - w * 0.14, box.top() + box.height() * 0.40, w * 0.28,
                      box.height() * 0.36);
    const QRectF tip(body.left() + w * 0.04, body.top() - box.height() * 0.14, body.width() - w * 0.08,
                     box.height() * 0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(body, w * 0.03, w * 0.03);
    painter.setBrush(QColor(0xD0, 0xD8, 0xE0));
    painter.drawRect(tip);
    painter.setBrush(palette::kBlue);
    // The two small blue rectangles are the contacts, each a fifth of the tip wide, at 20% and 60%
    // across it.
    painter.drawRect(QRectF(tip.left() + tip.width() * 0.2, tip.top() + tip.height() * 0.3, tip.width() * 0.2,
                            tip.height() * 0.3));
    painter.drawRect(QRectF(tip.left() + tip.width() * 0.6, tip.top() + tip.height() * 0.3, tip.width() * 0.2,
                            tip.height() * 0.3));
}

QPixmap blank(int side) {
    QPixmap picture(side, side);
    // The transparent fill lets the icons lie on any background.
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

QPixmap background(QSize size, int titleTop, int hintTop) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The title band ends 21 pixels below the title label's top; titleTop 30 gives a band over
    // rows 0 to 50.
    const int bannerBottom = titleTop + 21;
    QLinearGradient banner(0, 0, size.width(), 0);
    banner.setColorAt(0, palette::kNavy);
    banner.setColorAt(1, palette::kBlue);
    painter.fillRect(QRect(0, 0, size.width(), bannerBottom), banner);
    // The hint band starts 4 pixels above hintTop and is 28 high, ending at hintTop + 24. The pale
    // area starts there and runs to the bottom, so the two meet without gap or overlap.
    painter.fillRect(QRect(0, hintTop - 4, size.width(), 28), banner);
    painter.fillRect(QRect(0, hintTop + 24, size.width(), size.height() - hintTop - 24), palette::kMist);
    // Shield and plug are drawn in the same box, so the plug stands inside the shield.
    drawShield(painter, QRectF(24, 10, 46, 54));
    drawPlug(painter, QRectF(24, 10, 46, 54));
    painter.setFont(designedPixelFont(DesignedFace::arial, 26, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(84, 14, size.width() - 96, 46), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Quorvex"));
    return picture;
}

QPixmap largePicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture takes 90% of the shorter side and is centred; a size of 200 by 100 gives a
    // 90-pixel square at (55, 5).
    const double side = std::min(size.width(), size.height()) * 0.9;
    const QRectF box((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    drawShield(painter, box);
    drawPlug(painter, box);
    return picture;
}

QPixmap refreshPicture(int side) {
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(side * 0.18, side * 0.18, side * 0.64, side * 0.64);
    painter.setPen(QPen(palette::kBlue, side / 8.0, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree. The arc starts at 60° and sweeps 280°, leaving an
    // 80° gap at the upper right where the arrowhead is drawn.
    painter.drawArc(ring, 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(side * 0.62, side * 0.04);
    head.lineTo(side * 0.86, side * 0.22);
    head.lineTo(side * 0.56, side * 0.34);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kBlue);
    painter.drawPath(head);
    return picture;
}

QPixmap helpPicture(int side) {
    QPixmap picture = blank(side);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kBlue);
    // The circle is inset one pixel on each side so its antialiased edge is not cut off by the
    // picture's border.
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    // The question mark's pixel size is three quarters of the side in integer division; side 16
    // gives 12.
    painter.setFont(designedPixelFont(DesignedFace::arial, side * 3 / 4, true));
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

} // namespace qv::usb::artwork
