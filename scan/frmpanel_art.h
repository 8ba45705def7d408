#pragma once
// The alert panel's pictures, drawn rather than stored: they stay sharp at any
// scale and need no files beside the program.
#include <QPixmap>
#include <QRect>

class QPainter;

namespace qv::panel_art {

enum class Page { Threat, Samples, Done };

// A page's background: a tinted backdrop, the product's band along the top, the
// page's emblem and the light card its text is read on.
void paintPage(QPainter& painter, const QRect& area, Page page);

// The remember option's box, empty (off) or ticked (on).
QPixmap optionPicture(bool on, int side, qreal devicePixelRatio = 1.0);

} // namespace qv::panel_art
