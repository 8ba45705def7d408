#pragma once
// The picture a security icon file holds at a given size, read through the
// system layer; an empty picture when the file is missing or no icon.
#include <QPixmap>
#include <QString>

namespace qv::usb {

// The picture of that side, or else the largest the file holds, scaled.
QPixmap securityIconPicture(const QString& winPath, int side);

} // namespace qv::usb
