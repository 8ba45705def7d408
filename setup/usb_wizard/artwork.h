#pragma once
// The wizard's own pictures: the window's background with its banner and
// hint strip, the large picture of the welcome and final pages, and the
// refresh and help pictures.
#include <QPixmap>
#include <QSize>

namespace qv::usb::artwork {

// `titleTop` and `hintTop` are where the title and hint labels lie, in
// pixels: both are written in white on the picture's dark strips.
QPixmap background(QSize size, int titleTop, int hintTop);
QPixmap largePicture(QSize size);
QPixmap refreshPicture(int side);
QPixmap helpPicture(int side);

} // namespace qv::usb::artwork
