/*
 * Draws the alert panel's pictures with QPainter instead of loading images. paintPage looks up the
 * page's Look, which holds its gradient colours and its emblem and card rectangles. It then paints
 * the shared backdrop and top band, the card when the look has one, and last the page's emblem,
 * all inside save/restore so the caller's painter state comes back unchanged. optionPicture
 * renders the remember box into its own transparent pixmap. All rectangles here are fixed pixel
 * positions in the panel, matched to the twips layout of the controls above them.
 */
#include "scan/frmpanel_art.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/shared_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qv::panel_art {
namespace {

// top and bottom are the two ends of the vertical backdrop gradient; the top colour also fills the
// logo's inner shield.
struct Look {
    QColor top;
    QColor bottom;
    // Where the emblem and the text card sit, in the panel's own pixels
    // (352 x 246), so the pictures line up with the controls laid over them.
    QRect emblem;
    QRect card;
};

Look lookOf(Page page) {
    switch (page) {
    case Page::Threat:
        return {QColor(0xB8, 0x2B, 0x22), QColor(0x5A, 0x0E, 0x0B), QRect(22, 96, 62, 70),
                QRect(98, 90, 240, 84)};
    case Page::Samples:
        // Samples has a null card rectangle, so paintPage draws no card for that page.
        return {QColor(0x23, 0x66, 0xB0), QColor(0x0C, 0x2C, 0x58), QRect(12, 50, 28, 34), QRect()};
    case Page::Done:
        return {QColor(0x2F, 0x8F, 0x5B), QColor(0x12, 0x52, 0x2E), QRect(22, 90, 62, 70),
                QRect(98, 74, 240, 100)};
    }
    // Reached only for a value outside the enum: an empty look with null rectangles.
    return {};
}

void paintBackdrop(QPainter& painter, const QRect& area, const Look& look) {
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0.0, look.top);
    shade.setColorAt(1.0, look.bottom);
    painter.fillRect(area, shade);

    // A large faint shield on the right gives the flat backdrop some depth.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 18));
    // The shield starts 62% of the way across and is 46% wide, so it runs past the right edge.
    // Vertically it spans 10% to 105% of the height, so the part below the bottom is clipped.
    painter.drawPath(art::shieldPath(
        QRectF(area.width() * 0.62, area.height() * 0.10, area.width() * 0.46, area.height() * 0.95)));

    // The product's band along the top.
    painter.fillRect(QRect(0, 0, area.width(), 40), QColor(0, 0, 0, 70));
    // A one-pixel highlight just under the 40-pixel band.
    painter.fillRect(QRect(0, 40, area.width(), 1), QColor(255, 255, 255, 60));
    const QRectF logo(12, 9, 18, 22);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawPath(art::shieldPath(logo));
    painter.setBrush(look.top);
    // A smaller shield in the page's top colour, inset 4 pixels on each side, leaves a white rim
    // around the logo.
    painter.drawPath(art::shieldPath(logo.adjusted(4, 4, -4, -4)));
    // 13-pixel bold Tahoma, centred vertically in the band, starting at x 38 just right of the
    // 18-pixel logo at x 12.
    painter.setFont(designedPixelFont(DesignedFace::tahoma, 13, true));
    painter.setPen(QColor(255, 255, 255, 235));
    painter.drawText(QRect(38, 0, 300, 40), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Quorvex Antivirus"));

    // A darker footer under the buttons.
    painter.fillRect(QRect(0, 200, area.width(), area.height() - 200), QColor(0, 0, 0, 45));
}

void paintThreatEmblem(QPainter& painter, const QRect& box) {
    painter.setPen(QPen(QColor(255, 255, 255), 3));
    painter.setBrush(QColor(0xF2, 0xB1, 0x1B));
    painter.drawPath(art::shieldPath(QRectF(box).adjusted(2, 2, -2, -2)));
    // For the threat box (22, 96, 62, 70), center().x() is 52, so the mark runs at x 52.5.
    const qreal cx = box.center().x() + 0.5;
    painter.setPen(QPen(QColor(0x5A, 0x0E, 0x0B), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(cx, box.top() + box.height() * 0.26),
                     QPointF(cx, box.top() + box.height() * 0.56));
    // The round cap turns a 7-pixel pen point into a dot. For the threat box the bar runs from y
    // 114.2 to 135.2, and the dot sits at y 147.8.
    painter.drawPoint(QPointF(cx, box.top() + box.height() * 0.74));
}

void paintDoneEmblem(QPainter& painter, const QRect& box) {
    painter.setPen(QPen(QColor(255, 255, 255), 3));
    painter.setBrush(QColor(0x4C, 0xC2, 0x7F));
    painter.drawPath(art::shieldPath(QRectF(box).adjusted(2, 2, -2, -2)));
    QPainterPath tick;
    // The tick's points are fractions of the box. For the done box (22, 90, 62, 70) it starts at
    // (39.36, 123.6).
    tick.moveTo(box.left() + box.width() * 0.28, box.top() + box.height() * 0.48);
    tick.lineTo(box.left() + box.width() * 0.45, box.top() + box.height() * 0.64);
    tick.lineTo(box.left() + box.width() * 0.74, box.top() + box.height() * 0.32);
    // No brush, so the open tick path is stroked, not filled.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
}

void paintSamplesEmblem(QPainter& painter, const QRect& box) {
    // A sheet with a folded corner and an arrow leaving it: files on their way
    // to the lab.
    const QRectF sheet = QRectF(box).adjusted(1, 1, -5, -1);
    // The folded corner is 35% of the sheet width, 7.7 pixels in that example.
    const qreal fold = sheet.width() * 0.35;
    QPainterPath page;
    page.moveTo(sheet.topLeft());
    page.lineTo(sheet.right() - fold, sheet.top());
    page.lineTo(sheet.right(), sheet.top() + fold);
    page.lineTo(sheet.bottomRight());
    page.lineTo(sheet.bottomLeft());
    page.closeSubpath();
    painter.setPen(QPen(QColor(255, 255, 255), 1.5));
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawPath(page);
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top()),
                     QPointF(sheet.right() - fold, sheet.top() + fold));
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top() + fold),
                     QPointF(sheet.right(), sheet.top() + fold));
    painter.setPen(QPen(QColor(0xFF, 0xD5, 0x4F), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tip sits at box.right() - 1, x 38, beyond the sheet's right edge at 35, and at y 68.6 in
    // that example.
    const QPointF tip(box.right() - 1, sheet.top() + sheet.height() * 0.55);
    const QPointF tail(sheet.left() + sheet.width() * 0.3, sheet.top() + sheet.height() * 0.55);
    painter.drawLine(tail, tip);
    painter.drawLine(tip, tip + QPointF(-6, -6));
    painter.drawLine(tip, tip + QPointF(-6, 6));
}

} // namespace

void paintPage(QPainter& painter, const QRect& area, Page page) {
    const Look look = lookOf(page);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackdrop(painter, area, look);
    // Skipped when the look's card is null, as for Samples.
    if (!look.card.isNull()) {
        art::paintCard(painter, look.card);
    }
    switch (page) {
    case Page::Threat:
        paintThreatEmblem(painter, look.emblem);
        break;
    case Page::Samples:
        paintSamplesEmblem(painter, look.emblem);
        break;
    case Page::Done:
        paintDoneEmblem(painter, look.emblem);
        break;
    }
    painter.restore();
}

QPixmap optionPicture(bool on, int side, qreal devicePixelRatio) {
    // The pixmap is allocated in device pixels and tagged with the ratio, so it draws at side
    // logical pixels. For example, side 10 at ratio 1.5 gives a 15 x 15 pixmap.
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset places the one-pixel outline on pixel centres, keeping it fully inside
    // the pixmap.
    const QRectF box(0.5, 0.5, side - 1, side - 1);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(QColor(0xFB, 0xFB, 0xFB));
    painter.drawRoundedRect(box, 2, 2);
    if (on) {
        QPainterPath tick;
        tick.moveTo(side * 0.22, side * 0.52);
        tick.lineTo(side * 0.42, side * 0.72);
        tick.lineTo(side * 0.80, side * 0.28);
        painter.setBrush(Qt::NoBrush);
        // The tick's pen is 18% of the side, so it scales with the box.
        painter.setPen(
            QPen(QColor(0x1E, 0x8E, 0x3E), side * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }
    return picture;
}

} // namespace qv::panel_art
