#pragma once
// The guardian's own pictures: its shield, which is the tray icon and the
// picker's window icon, and the picker's OK picture.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace qv::guardian::dibujos {

QIcon iconoGuardian();
// The OK picture, lit while the mouse is over it.
QPixmap imagenOk(QSize size, bool iluminada);

} // namespace qv::guardian::dibujos
