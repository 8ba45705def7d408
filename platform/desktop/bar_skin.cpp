/*
 * Paints each bar piece into a transparent, premultiplied ARGB image of the requested size, at
 * least 1 x 1, using fixed greys for the track and greens for the bar. skinPart paints a piece at
 * the control's pixel size and stores it as the control's picture. Track pieces differ only in
 * which side edges they outline. Bar ends draw only a one-pixel edge line, and the reflection and
 * the line are translucent overlays.
 */
#include "platform/desktop/bar_skin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qv {
namespace {

const QColor kTrackTop(0xF4, 0xF4, 0xF4);
const QColor kTrackBottom(0xD6, 0xD6, 0xD6);
const QColor kTrackEdge(0x9C, 0x9C, 0x9C);
const QColor kBarTop(0x9B, 0xE8, 0x8A);
const QColor kBarMiddle(0x3C, 0xC0, 0x2C);
const QColor kBarBottom(0x1E, 0x9A, 0x14);
const QColor kBarEdge(0x16, 0x7A, 0x0E);

// Each fill runs top to bottom over the full height, so the gradients scale with the piece.
QLinearGradient vertical(QSize size) {
    return QLinearGradient(0, 0, 0, size.height());
}

void paintTrack(QPainter& painter, QSize size, bool leftEdge, bool rightEdge) {
    QLinearGradient fill = vertical(size);
    fill.setColorAt(0.0, kTrackTop);
    fill.setColorAt(1.0, kTrackBottom);
    painter.fillRect(QRect(QPoint(0, 0), size), fill);
    painter.setPen(kTrackEdge);
    // Every track piece gets the top and bottom outline rows; only the end pieces close the sides.
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    if (leftEdge) {
        painter.drawLine(0, 0, 0, size.height() - 1);
    }
    if (rightEdge) {
        painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    }
}

// The glossy body: light upper half, a sharp step, deeper lower half.
void paintBar(QPainter& painter, QSize size) {
    QLinearGradient fill = vertical(size);
    fill.setColorAt(0.0, kBarTop);
    // lighter(115) makes the colour just above the step about 15% brighter than the plain middle
    // below it.
    fill.setColorAt(0.48, kBarMiddle.lighter(115));
    fill.setColorAt(0.52, kBarMiddle);
    fill.setColorAt(1.0, kBarBottom);
    painter.fillRect(QRect(QPoint(0, 0), size), fill);
}

// An end of the bar is only its edge: the body shows through the rest, so the
// ends never stand out from it whatever their height.
void paintBarEnd(QPainter& painter, QSize size, int edge) {
    painter.setPen(kBarEdge);
    painter.drawLine(edge, 0, edge, size.height() - 1);
}

// A band of light, brightest in the middle, fading out on both sides.
void paintReflection(QPainter& painter, QSize size) {
    QLinearGradient light(0, 0, size.width(), 0);
    light.setColorAt(0.0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 255, 150));
    light.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(QRect(QPoint(0, 0), size), light);
}

void paintLine(QPainter& painter, QSize size) {
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0x12, 0x6A, 0x0C, 120));
}

} // namespace

QImage paintBarPiece(BarPiece piece, QSize size) {
    // expandedTo keeps a zero size from giving a null image. The transparent fill shows wherever a
    // piece draws nothing, such as beside a bar end's line.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    switch (piece) {
    case BarPiece::TrackLeft:
        paintTrack(painter, image.size(), true, false);
        break;
    case BarPiece::TrackBody:
        paintTrack(painter, image.size(), false, false);
        break;
    case BarPiece::TrackRight:
    // TrackNarrow is drawn like TrackRight: the full track, with only the right edge outlined.
    case BarPiece::TrackNarrow:
        paintTrack(painter, image.size(), false, true);
        break;
    case BarPiece::BarLeft:
        paintBarEnd(painter, image.size(), 0);
        break;
    case BarPiece::BarBody:
        paintBar(painter, image.size());
        break;
    case BarPiece::BarRight:
        // The right end's line sits in the image's last column, which after the 1 x 1 minimum is
        // at least column 0.
        paintBarEnd(painter, image.size(), image.width() - 1);
        break;
    case BarPiece::Reflection:
        paintReflection(painter, image.size());
        break;
    case BarPiece::Line:
        paintLine(painter, image.size());
        break;
    }
    return image;
}

void skinPart(ImagePart& part, BarPiece piece) {
    part.picture = paintBarPiece(piece, part.pixelSize());
}

} // namespace qv
