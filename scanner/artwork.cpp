/*
 * Draws the main window's pictures in code, from one palette. It makes the main background
 * (banner, donation badge, menu column, footer), a page background with a watermark, 48-pixel page
 * pictures, 24-pixel choice icons and the about heading. Each function makes a fresh pixmap, turns
 * on antialiasing through smooth, paints it and returns it. Page pictures and icons start
 * transparent, and backgrounds start white. Each Page or Choice value picks one badge colour and
 * one white symbol helper in a switch.
 */
#include "scanner/artwork.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace qv::artwork {

// One palette for every picture, so the window reads as one piece.
using namespace palette;

namespace {

// The contents of a new QPixmap are undefined, so without the transparent fill the corners around
// a round badge would show leftover pixels.
QPixmap blank(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void smooth(QPainter& p) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

// A round badge in a colour, the base of most page pictures.
void drawBadge(QPainter& p, const QRectF& r, const QColor& colour) {
    // The highlight centre moves up and left by a fifth of the size, and the radius is 0.75 of the
    // width; for the 44-pixel badge at (2,2), the centre is (15.2,15.2) and the radius is 33.
    QRadialGradient face(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.75);
    face.setColorAt(0, colour.lighter(150));
    face.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(face);
    p.drawEllipse(r);
}

// Round caps and joins keep stroke ends smooth at icon sizes.
QPen whiteStroke(qreal width) {
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawMagnifier(QPainter& p, const QRectF& lens, qreal width) {
    p.setPen(whiteStroke(width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(lens);
    // At 45 degrees the ring lies about 0.354 of the width from the centre, so a start at 0.36
    // begins just outside it; an 18-pixel lens at (12,11) gives a handle from (27.48,26.48) to
    // (35.58,34.58).
    const QPointF edge = lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36);
    p.drawLine(edge, edge + QPointF(lens.width() * 0.45, lens.height() * 0.45));
}

void drawRefreshArrows(QPainter& p, const QRectF& r, qreal width) {
    p.setPen(whiteStroke(width));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree; the two 150-degree arcs leave gaps from 0 to 30
    // and from 180 to 210 degrees, and the heads sit at 30 and 210.
    p.drawArc(r, 30 * 16, 150 * 16);
    p.drawArc(r, 210 * 16, 150 * 16);
    const auto head = [&](qreal degrees, qreal turn) {
        const qreal a = qDegreesToRadians(degrees);
        // Screen y grows downward, so the sine is subtracted to match the counter-clockwise angles
        // of drawArc.
        const QPointF tip(r.center().x() + r.width() / 2 * qCos(a),
                          r.center().y() - r.height() / 2 * qSin(a));
        // This is the unit tangent in the arc's counter-clockwise direction, so both head strokes
        // leave the tip along the arc, spread apart by the stroke width.
        const QPointF back(-qSin(a) * turn, -qCos(a) * turn);
        p.drawLine(tip, tip + QPointF(back.x() * 5 + width, back.y() * 5));
        p.drawLine(tip, tip + QPointF(back.x() * 5 - width, back.y() * 5 - width * 1.5));
    };
    head(30, 1);
    head(210, 1);
}

void drawPadlock(QPainter& p, const QRectF& r) {
    p.setPen(whiteStroke(r.width() / 7));
    p.setBrush(Qt::NoBrush);
    // The shackle is the upper half of an ellipse 60% as wide as the lock; the body, drawn next,
    // covers the rest from 38% down.
    p.drawArc(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.7), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.38, r.width(), r.height() * 0.62), 3, 3);
}

void drawEnvelope(QPainter& p, const QRectF& r) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The flap is a V from the top corners, inset 2 pixels, to just below the centre.
    p.drawPolyline(QPolygonF({r.topLeft() + QPointF(2, 2), QPointF(r.center().x(), r.center().y() + 1),
                              r.topRight() + QPointF(-2, 2)}));
}

void drawWrench(QPainter& p, const QRectF& r) {
    p.save();
    // The origin moves to the centre and the wrench is drawn along a horizontal axis; the -45 turn
    // tips its right end upward. save and restore keep the transform from reaching later drawing.
    p.translate(r.center());
    p.rotate(-45);
    const qreal len = r.width() * 0.95;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-len / 2 + 4, -r.width() * 0.08, len - 6, r.width() * 0.16), 2, 2);
    p.drawEllipse(QRectF(len / 2 - r.width() * 0.34, -r.width() * 0.19, r.width() * 0.38, r.width() * 0.38));
    p.setBrush(kSteel);
    // The steel rectangle over the head's right side reads as the jaw's opening.
    p.drawRect(QRectF(len / 2 - r.width() * 0.06, -r.width() * 0.07, r.width() * 0.12, r.width() * 0.14));
    p.restore();
}

void drawInfo(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot and the stem are each 16% of the width and centred; the stem takes the lower 70%.
    p.drawEllipse(QRectF(r.center().x() - r.width() * 0.08, r.top(), r.width() * 0.16, r.width() * 0.16));
    p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.08, r.top() + r.height() * 0.3, r.width() * 0.16,
                             r.height() * 0.7),
                      2, 2);
}

void drawStick(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.7), 2, 2);
    // The plug covers the top 32% and the body starts at 30%, so they overlap by 2% and leave no
    // seam.
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.32));
}

void drawFolder(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath folder;
    folder.moveTo(r.left(), r.top() + r.height() * 0.15);
    folder.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.15);
    folder.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3);
    // The tab runs flat to 40% of the width, then slopes down to 30% of the height, where the
    // folder's body begins.
    folder.lineTo(r.right(), r.top() + r.height() * 0.3);
    folder.lineTo(r.right(), r.bottom());
    folder.lineTo(r.left(), r.bottom());
    folder.closeSubpath();
    p.drawPath(folder);
}

void drawBolt(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(r.left() + r.width() * 0.6, r.top()),
                             QPointF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.58),
                             QPointF(r.left() + r.width() * 0.48, r.top() + r.height() * 0.58),
                             QPointF(r.left() + r.width() * 0.38, r.bottom()),
                             QPointF(r.left() + r.width() * 0.85, r.top() + r.height() * 0.4),
                             QPointF(r.left() + r.width() * 0.52, r.top() + r.height() * 0.4)}));
}

void drawEye(QPainter& p, const QRectF& r) {
    QPainterPath eye;
    eye.moveTo(r.left(), r.center().y());
    // The control points lie 20% of the height beyond the top and bottom, which makes a
    // lens-shaped eye; the pupil's radius is 0.28 of the height.
    eye.quadTo(r.center().x(), r.top() - r.height() * 0.2, r.right(), r.center().y());
    eye.quadTo(r.center().x(), r.bottom() + r.height() * 0.2, r.left(), r.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.setBrush(kNavy);
    p.drawEllipse(r.center(), r.height() * 0.28, r.height() * 0.28);
}

} // namespace

QPixmap mainBackground(QSize size, const QList<int>& menuTops) {
    constexpr int kBannerHeight = 96;
    constexpr int kMenuWidth = 160;
    constexpr int kFooterHeight = 23;
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    smooth(p);

    // The banner fades over its 96 pixels, and its last 3 rows are then covered by the green rule.
    QLinearGradient banner(0, 0, 0, kBannerHeight);
    banner.setColorAt(0, kBlue);
    banner.setColorAt(1, kNavy);
    p.fillRect(QRect(0, 0, size.width(), kBannerHeight), banner);
    p.fillRect(QRect(0, kBannerHeight - 3, size.width(), 3), kGreen);

    art::drawMark(p, QRectF(22, 10, 36, 42));
    p.setPen(Qt::white);
    p.setFont(designedPixelFont(DesignedFace::tahoma, 24, true));
    p.drawText(QPointF(68, 36), QStringLiteral("Quorvex"));
    p.setPen(kSky.lighter(130));
    p.setFont(designedPixelFont(DesignedFace::tahoma, 12, false));
    p.drawText(QPointF(70, 52), QStringLiteral("Antivirus USB"));

    // The donation badge behind the donation label (left 424, top 14).
    QLinearGradient badge(0, 10, 0, 50);
    badge.setColorAt(0, QColor(0xFF, 0xE2, 0x8A));
    badge.setColorAt(1, QColor(0xF5, 0xB9, 0x2E));
    p.setPen(QPen(QColor(0xC9, 0x8A, 0x10), 1));
    p.setBrush(badge);
    // The half-pixel offsets put the 1-pixel pen on pixel centres, so the badge's edge stays
    // sharp.
    p.drawRoundedRect(QRectF(420.5, 11.5, 80, 39), 8, 8);

    QLinearGradient column(0, kBannerHeight, kMenuWidth, kBannerHeight);
    column.setColorAt(0, kMist);
    column.setColorAt(1, QColor(0xE2, 0xEC, 0xF6));
    p.fillRect(QRect(0, kBannerHeight, kMenuWidth, size.height() - kBannerHeight), column);
    p.setPen(kLine);
    // The separator sits at x = kMenuWidth, and the footer starts one pixel to the right so it
    // does not cover the line.
    p.drawLine(kMenuWidth, kBannerHeight, kMenuWidth, size.height());
    p.setPen(Qt::NoPen);
    for (const int top : menuTops) {
        p.setBrush(kSky);
        // Each entry of menuTops gets a dot at x 29, 8.5 pixels below that top.
        p.drawEllipse(QPointF(29, top + 8.5), 3.5, 3.5);
    }

    QLinearGradient footer(0, size.height() - kFooterHeight, 0, size.height());
    footer.setColorAt(0, kBlue);
    footer.setColorAt(1, kNavy);
    p.fillRect(
        QRect(kMenuWidth + 1, size.height() - kFooterHeight, size.width() - kMenuWidth - 1, kFooterHeight),
        footer);
    return pixmap;
}

QPixmap pageBackground(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    smooth(p);
    QLinearGradient wash(0, 0, 0, 56);
    wash.setColorAt(0, kMist);
    wash.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, size.width(), 56), wash);
    p.setPen(kLine);
    // The rule at y 44 starts at 72 and stops 16 pixels short of the right edge.
    p.drawLine(72, 44, size.width() - 16, 44);
    // A faint watermark of the mark, low on the right.
    p.setOpacity(0.06);
    art::drawMark(p, QRectF(size.width() - 118, size.height() - 128, 104, 120));
    return pixmap;
}

QPixmap pagePicture(Page page) {
    QPixmap pixmap = blank(QSize(48, 48));
    QPainter p(&pixmap);
    smooth(p);
    const QRectF badge(2, 2, 44, 44);
    // There is no default case: a value outside these cases returns the blank transparent pixmap.
    switch (page) {
    case Page::Escaner:
        drawBadge(p, badge, kBlue);
        drawMagnifier(p, QRectF(12, 11, 18, 18), 4);
        break;
    case Page::Actualizaciones:
        drawBadge(p, badge, kGreen);
        drawRefreshArrows(p, QRectF(12, 12, 24, 24), 3.5);
        break;
    case Page::Cuarentena:
        drawBadge(p, badge, kOrange);
        drawPadlock(p, QRectF(15, 11, 18, 24));
        break;
    case Page::Muestras:
        drawBadge(p, badge, kSky.darker(115));
        drawEnvelope(p, QRectF(11, 15, 26, 18));
        break;
    case Page::Herramientas:
        drawBadge(p, badge, kSteel);
        drawWrench(p, QRectF(10, 10, 28, 28));
        break;
    case Page::Acercade:
        drawBadge(p, badge, kNavy);
        drawInfo(p, QRectF(14, 11, 20, 26));
        break;
    }
    return pixmap;
}

QPixmap choiceIcon(Choice choice) {
    QPixmap pixmap = blank(QSize(24, 24));
    QPainter p(&pixmap);
    smooth(p);
    const QRectF badge(1, 1, 22, 22);
    switch (choice) {
    case Choice::Arranque:
        drawBadge(p, badge, kOrange);
        drawBolt(p, QRectF(7, 4, 10, 16));
        break;
    case Choice::Completo:
        drawBadge(p, badge, kBlue);
        drawStick(p, QRectF(8, 5, 8, 14));
        break;
    case Choice::Personalizado:
        drawBadge(p, badge, kGreen);
        drawFolder(p, QRectF(6, 6, 12, 12));
        break;
    case Choice::Wardsweep:
        drawBadge(p, badge, kRed);
        drawEye(p, QRectF(5, 8, 14, 8));
        break;
    }
    return pixmap;
}

QPixmap aboutPicture(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    smooth(p);
    // The mark takes the left 40x46 area, and the two text lines start just to its right.
    art::drawMark(p, QRectF(4, 4, 40, 46));
    p.setPen(kNavy);
    p.setFont(designedPixelFont(DesignedFace::tahoma, 18, true));
    p.drawText(QPointF(56, 24), QStringLiteral("Quorvex Antivirus"));
    p.setPen(kSteel);
    p.setFont(designedPixelFont(DesignedFace::tahoma, 11, false));
    p.drawText(QPointF(57, 42), QStringLiteral("\u00A9 2010 Quorvex Lab"));
    return pixmap;
}

} // namespace qv::artwork
