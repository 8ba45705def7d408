/*
 * Turns a label into a click target: a left press is remembered, and clicked is emitted only when
 * a left release follows and lands inside the label's own rectangle.
 */
#include "setup/usb_wizard/click_image.h"

#include <QMouseEvent>

namespace qv::usb {

ClickImage::ClickImage(QWidget* parent) : QLabel(parent) {}

void ClickImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

} // namespace qv::usb
