#pragma once
// The pictures every window shares, drawn in one place: the product's shield
// (one outline for the mark, the emblems and the watermarks), the program's
// icon, the light card that text is read on, and the link cursor.
#include <QCursor>
#include <QIcon>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace qv::art {

// The shield's outline, filling `box`.
QPainterPath shieldPath(const QRectF& box);

// The program's mark: the blue shield with a white tick.
void drawMark(QPainter& painter, const QRectF& box);

// The mark at the usual icon sizes: the windows', the tray's and the file's
// icon.
QIcon programIcon();

// A light rounded card with a soft shadow below, for text laid over a picture.
void paintCard(QPainter& painter, const QRectF& card);

// The pointing hand over every link.
QCursor linkCursor();

} // namespace qv::art
