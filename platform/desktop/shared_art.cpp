/*
 * Draws the pictures the windows share with QPainter, each sized from the box it is given. The
 * shield outline from shieldPath is filled by drawMark, which adds a tick; programIcon renders
 * that mark into pixmaps at five sizes. paintCard and linkCursor draw on their own.
 */
#include "platform/desktop/shared_art.h"

#include "platform/desktop/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace qv::art {

QPainterPath shieldPath(const QRectF& box) {
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath path;
    path.moveTo(box.left() + w / 2, box.top());
    // Four cubic curves run clockwise from the top middle: to the right shoulder 12% down, to the
    // bottom middle, up the left side, and back to the top. The control points mirror each other
    // (0.70/0.30, 0.86/0.14, 0.80/0.20), so the outline is symmetric.
    path.cubicTo(box.left() + w * 0.70, box.top() + h * 0.10, box.left() + w * 0.86, box.top() + h * 0.12,
                 box.right(), box.top() + h * 0.12);
    path.cubicTo(box.right(), box.top() + h * 0.55, box.left() + w * 0.80, box.top() + h * 0.82,
                 box.left() + w / 2, box.bottom());
    path.cubicTo(box.left() + w * 0.20, box.top() + h * 0.82, box.left(), box.top() + h * 0.55, box.left(),
                 box.top() + h * 0.12);
    path.cubicTo(box.left() + w * 0.14, box.top() + h * 0.12, box.left() + w * 0.30, box.top() + h * 0.10,
                 box.left() + w / 2, box.top());
    path.closeSubpath();
    return path;
}

void drawMark(QPainter& painter, const QRectF& box) {
    QLinearGradient face(box.topLeft(), box.bottomRight());
    face.setColorAt(0, palette::kSky);
    face.setColorAt(1, palette::kNavy);
    // The outline's width follows the box, never under one pixel. A 16-pixel icon's 13-wide box
    // gives 0.59, raised to 1.
    painter.setPen(QPen(Qt::white, qMax(1.0, box.width() / 22)));
    painter.setBrush(face);
    painter.drawPath(shieldPath(box));
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.28, box.top() + box.height() * 0.50);
    tick.lineTo(box.left() + box.width() * 0.45, box.top() + box.height() * 0.66);
    tick.lineTo(box.left() + box.width() * 0.74, box.top() + box.height() * 0.32);
    // The tick is drawn thicker than the outline, at least 1.5. A 64-pixel icon's 52-wide box
    // gives 6.5.
    painter.setPen(QPen(Qt::white, qMax(1.5, box.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

QIcon programIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing);
        // For side 16 the margin is 1, so the mark's box is 13 wide from x 1.5 and 14 tall from y
        // 1.
        const qreal margin = side / 16.0;
        drawMark(painter, QRectF(margin * 1.5, margin, side - margin * 3, side - margin * 2));
        // Painting on the pixmap ends before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void paintCard(QPainter& painter, const QRectF& card) {
    // save and restore leave the caller's pen, brush and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 64));
    // The shadow is the card itself moved 2 pixels down, in black at 64 of 255 alpha.
    painter.drawRoundedRect(card.translated(0, 2), 6, 6);
    painter.setBrush(QColor(0xF9, 0xF9, 0xF9));
    painter.setPen(QPen(palette::kWhite, 1));
    // The half-pixel inset keeps the 1-pixel border inside the card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.restore();
}

QCursor linkCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing);
    // A pointing hand: the index finger up, three folded fingers and the thumb.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9, 2, 5, 16), 2.5, 2.5);
    hand.addRoundedRect(QRectF(13.5, 9, 4.5, 10), 2.2, 2.2);
    hand.addRoundedRect(QRectF(17.5, 10, 4.5, 9), 2.2, 2.2);
    hand.addRoundedRect(QRectF(21.5, 11, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(4, 13, 7, 4.5), 2.2, 2.2);
    hand.addRoundedRect(QRectF(8, 14, 17.5, 12), 4, 4);
    // Winding fill joins the overlapping rectangles, and simplified merges them into one outline,
    // so the pen strokes only the hand's outer edge.
    hand.setFillRule(Qt::WindingFill);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
    painter.end();
    // The hot spot (11, 2) lies at the top of the index finger, whose rectangle spans x 9 to 14
    // from y 2.
    return QCursor(pixmap, 11, 2);
}

} // namespace qv::art
