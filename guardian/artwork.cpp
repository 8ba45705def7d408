/*
 * Paints the guardian's pictures at runtime with QPainter, so no image files are needed. Sizes are
 * given as fractions of the side, so one drawing serves every icon size. The OK picture is redrawn
 * per state, lit or not, by the caller.
 */
#include "guardian/artwork.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/shared_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qv::guardian::artwork {
namespace {

// A shield with an eye on it: the guardian keeps watch.
QPixmap escudo(int lado) {
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = lado;
    // The shield fills most of the square with small margins, slightly more at the top.
    const QPainterPath contorno = art::shieldPath(QRectF(s * 0.08, s * 0.04, s * 0.84, s * 0.93));
    QLinearGradient relleno(0, 0, s, s);
    relleno.setColorAt(0, QColor(0x3C, 0x9A, 0xE0));
    relleno.setColorAt(1, QColor(0x0B, 0x3C, 0x78));
    // The outline is s/24 wide but at least one pixel: 2 at 48 and 1 at 16.
    painter.setPen(QPen(QColor(0x06, 0x22, 0x44), qMax(1.0, s / 24)));
    painter.setBrush(relleno);
    painter.drawPath(contorno);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The white of the eye and then its pupil, both centred just above the middle of the shield.
    painter.drawEllipse(QPointF(s * 0.5, s * 0.46), s * 0.24, s * 0.14);
    painter.setBrush(QColor(0x0B, 0x3C, 0x78));
    painter.drawEllipse(QPointF(s * 0.5, s * 0.46), s * 0.09, s * 0.09);
    return pixmap;
}

} // namespace

QIcon guardianIcon() {
    QIcon icono;
    // Several sizes, so each place that shows the icon can take a size that fits.
    for (int lado : {16, 22, 24, 32, 48, 64}) {
        icono.addPixmap(escudo(lado));
    }
    return icono;
}

QPixmap okPicture(QSize size, bool lit) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cara(0, 0, 0, size.height());
    cara.setColorAt(0, lit ? QColor(0xA5, 0xDB, 0xF7) : QColor(0xF4, 0xF4, 0xF4));
    cara.setColorAt(1, lit ? QColor(0x6C, 0xB6, 0xE6) : QColor(0xD0, 0xD0, 0xD0));
    painter.setPen(QPen(lit ? QColor(0x3C, 0x7F, 0xB1) : QColor(0x8E, 0x8F, 0x8F), 1));
    painter.setBrush(cara);
    // Inset by half a pixel so the one-pixel border falls on whole pixels and is not cut at the
    // edges.
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setFont(designedFont(DesignedFace::tahoma, 8.25, true));
    painter.setPen(Qt::black);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("OK"));
    return pixmap;
}

} // namespace qv::guardian::artwork
