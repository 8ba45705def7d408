/*
 * Paints a flat button whose face, border and caption colours come from the Colours set that
 * look() picks; pressed takes priority over hover, and hover over normal.
 */
#include "platform/desktop/button.h"

#include "platform/desktop/caption_fit.h"

#include <QPainter>

namespace qv {

Button::Button(QWidget* parent) : HoverButton(parent) {}

void Button::setColours(const Colours& colours) {
    colours_ = colours;
    update();
}

Button::Look Button::look() const {
    if (isDown()) {
        return Look::Pressed;
    }
    return isLit() ? Look::Hover : Look::Normal;
}

QSize Button::sizeHint() const {
    const QFontMetrics metrics(font());
    // Pads the caption by 24 px in width and 10 px in height: a 60 px caption in a 16 px line
    // gives 84 x 26.
    return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 10};
}

void Button::paintEvent(QPaintEvent*) {
    QColor face = colours_.face;
    QColor border = colours_.border;
    QColor caption = colours_.text;
    switch (look()) {
    case Look::Pressed:
        face = colours_.facePressed;
        border = colours_.borderPressed;
        caption = colours_.textPressed;
        break;
    case Look::Hover:
        face = colours_.faceHover;
        border = colours_.borderHover;
        caption = colours_.textHover;
        break;
    case Look::Normal:
        break;
    }
    if (!isEnabled()) {
        caption = palette().color(QPalette::Disabled, QPalette::ButtonText);
    }
    QPainter painter(this);
    // The frame is one pixel smaller, so drawRect's right and bottom lines fall inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, face);
    painter.setPen(border);
    painter.drawRect(frame);
    painter.setPen(caption);
    drawButtonCaption(painter, rect(), font(), text());
}

} // namespace qv
