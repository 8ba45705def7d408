/*
 * Tracks hovering through enter and leave events: each sets the flag, repaints, then lets
 * QAbstractButton handle the event as usual.
 */
#include "platform/desktop/hover_button.h"

namespace qv {

HoverButton::HoverButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void HoverButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace qv
