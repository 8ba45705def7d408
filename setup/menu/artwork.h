#pragma once
// The install menu's own pictures: the window's background, on whose dark
// strips the question and the forum link are written in light colours.
#include <QPixmap>
#include <QSize>

namespace qv::menu::artwork {

// `questionTop` is where the question label lies, in pixels.
QPixmap menuBackground(QSize size, int questionTop);

} // namespace qv::menu::artwork
