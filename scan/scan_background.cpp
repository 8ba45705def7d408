/*
 * Paints the scan window's background into a pixmap at a given device pixel ratio. It draws a
 * vertical gradient with a glow and a faint shield, darker bands behind the caption area and the
 * footer, an emblem of a shield with a magnifying glass, and a light card under the log. Positions
 * are kept in twips and converted with twipsToPixels, so the picture lines up with controls placed
 * in the same unit. The order matters: the backdrop comes first, and the emblem and card are drawn
 * over it.
 */
#include "scan/scan_background.h"

#include "platform/desktop/shared_art.h"
#include "platform/desktop/units.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace qv {

namespace {

// Places of the window's parts, in twips, so the picture follows the controls.
constexpr QRect kEmblemTwips(240, 180, 1080, 900);
// Only the top of this rectangle is used: the top band ends 4 pixels above it and a 1-pixel light
// line sits there.
constexpr QRect kProgressTwips(240, 1200, 7335, 255);
constexpr QRect kLogTwips(360, 2760, 7335, 975);
// The footer band runs from here to the bottom of the area, with a 1-pixel light line on its top
// edge.
constexpr int kFooterTopTwips = 3870;

// Converts each of left, top, width and height on its own with twipsToPixels.
QRectF inPixels(const QRect& twips) {
    return QRectF(twipsToPixels(twips.left()), twipsToPixels(twips.top()), twipsToPixels(twips.width()),
                  twipsToPixels(twips.height()));
}

const QColor kTop(0x1F, 0x4E, 0x8C);
const QColor kBottom(0x0B, 0x24, 0x47);

void paintBackdrop(QPainter& painter, const QRectF& area) {
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0.0, kTop);
    shade.setColorAt(1.0, kBottom);
    painter.fillRect(area, shade);

    // A soft glow behind the emblem and a faint large shield to the right.
    QRadialGradient glow(QPointF(area.width() * 0.12, area.height() * 0.12), area.width() * 0.45);
    glow.setColorAt(0.0, QColor(255, 255, 255, 40));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(area, glow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 14));
    painter.drawPath(art::shieldPath(
        QRectF(area.width() * 0.70, area.height() * 0.02, area.width() * 0.34, area.height() * 0.70)));

    // The band behind the title and the path being examined.
    painter.fillRect(QRectF(0, 0, area.width(), inPixels(kProgressTwips).top() - 4), QColor(0, 0, 0, 55));
    painter.fillRect(QRectF(0, inPixels(kProgressTwips).top() - 4, area.width(), 1),
                     QColor(255, 255, 255, 50));

    // The footer under the buttons.
    const qreal footer = twipsToPixels(kFooterTopTwips);
    painter.fillRect(QRectF(0, footer, area.width(), area.height() - footer), QColor(0, 0, 0, 50));
    painter.fillRect(QRectF(0, footer, area.width(), 1), QColor(255, 255, 255, 40));
}

void paintEmblem(QPainter& painter) {
    // A shield with a magnifying glass: the device under examination.
    const QRectF box = inPixels(kEmblemTwips);
    // The shield is 0.85 times as wide as the box is tall and is centred across the box; a box 72
    // wide and 60 tall gives a shield 51 wide that starts 10.5 pixels in.
    const QRectF shieldBox(box.left() + (box.width() - box.height() * 0.85) / 2, box.top(),
                           box.height() * 0.85, box.height());
    painter.setPen(QPen(QColor(255, 255, 255, 235), 2.5));
    QLinearGradient face(shieldBox.topLeft(), shieldBox.bottomRight());
    face.setColorAt(0.0, QColor(0x4F, 0x9B, 0xE8));
    face.setColorAt(1.0, QColor(0x17, 0x4A, 0x8A));
    painter.setBrush(face);
    painter.drawPath(art::shieldPath(shieldBox));

    // The lens radius is 22% of the shield's width; the handle starts 0.72r from the lens centre
    // along the diagonal, just outside the 3.5-pixel rim, and runs a further 0.85r.
    const qreal r = shieldBox.width() * 0.22;
    const QPointF lens(shieldBox.center().x() - r * 0.25, shieldBox.top() + shieldBox.height() * 0.42);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.setPen(QPen(QColor(255, 255, 255), 3.5));
    painter.drawEllipse(lens, r, r);
    painter.setPen(QPen(QColor(255, 255, 255), 5, Qt::SolidLine, Qt::RoundCap));
    const QPointF handleStart = lens + QPointF(r * 0.72, r * 0.72);
    painter.drawLine(handleStart, handleStart + QPointF(r * 0.85, r * 0.85));
}

} // namespace

QPixmap scanBackground(QSize size, qreal devicePixelRatio) {
    // The pixmap holds size times ratio in physical pixels, and setting the ratio lets the painter
    // keep working in logical units; at ratio 2, a 500x300 window gets a 1000x600 pixmap painted
    // with the same coordinates.
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    paintBackdrop(painter, area);
    paintEmblem(painter);
    // The card reaches 8 pixels past the log on the left and 6 pixels on the other three sides.
    art::paintCard(painter, inPixels(kLogTwips).adjusted(-8, -6, 6, 6));
    return picture;
}

} // namespace qv
