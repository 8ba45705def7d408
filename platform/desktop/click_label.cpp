/*
 * Makes a caption label into a clickable control and gives the windows a bare picture box.
 * ClickLabel reports a click only when the left button goes down and comes up over it. Mouse
 * tracking lets it report moves with no button held. PictureBox draws its pixmap at its top-left
 * corner and keeps mouse events from reaching its parent.
 */
#include "platform/desktop/click_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

ClickLabel::ClickLabel(QWidget* parent) : CaptionLabel(parent) {
    setMouseTracking(true);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Any other button clears the flag, so a click needs the left button both to go down and to
    // come up.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The flag is cleared before the signal, so a handler starts from a released state.
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved();
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoMousePropagation);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace qv
