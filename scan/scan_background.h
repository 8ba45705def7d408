#pragma once
// The scan window's background, drawn rather than stored: the product's blue
// backdrop with its shield and sweep, bands behind the captions and a light card
// under the scan log, laid out to sit under the window's controls.
#include <QPixmap>
#include <QSize>

namespace qv {

QPixmap scanBackground(QSize size, qreal devicePixelRatio = 1.0);

} // namespace qv
