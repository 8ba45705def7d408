#pragma once
// The guardian's own pictures: its shield, which is the tray icon and the
// picker's window icon, and the picker's OK picture.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace qv::guardian::artwork {

QIcon guardianIcon();
// The OK picture, lit while the mouse is over it.
QPixmap okPicture(QSize size, bool lit);

} // namespace qv::guardian::artwork
