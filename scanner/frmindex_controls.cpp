/*
 * ClickLabel turns a left-button press followed by a left release inside its rectangle into
 * clicked(), and reports every move as mouseMoved(). It paints captions that hold CR itself and
 * leaves all others to QLabel. PictureBox draws its pixmap unscaled from the top-left corner and
 * leaves the rest unpainted when the pixmap is smaller or null.
 */
#include "scanner/frmindex_controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Without tracking, moves would arrive only while a button is held, so mouseMoved() would miss
    // plain hovering.
    setMouseTracking(true);
    // Plain text keeps captions from being read as rich text.
    setTextFormat(Qt::PlainText);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press with another button, or a release outside the label, clears the flag without
    // emitting clicked().
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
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

// Captions keep the line ends the program puts in them (CR LF); Qt would draw
// the CR as a glyph, so the label shows the text with plain line feeds.
void ClickLabel::paintEvent(QPaintEvent* event) {
    const QString caption = text();
    if (!caption.contains(QLatin1Char('\r'))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
                     shown);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Unhandled mouse events stop here instead of reaching the main window.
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
