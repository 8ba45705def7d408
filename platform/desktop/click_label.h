#pragma once
// The two plain controls the windows are built of besides push buttons and
// captions: a label that takes clicks and reports the mouse moving over it
// (menus, links, option pictures), and a borderless picture box that holds a
// page or a frame.
#include "platform/desktop/caption_fit.h"

#include <QPixmap>
#include <QWidget>

namespace qv {

class ClickLabel : public CaptionLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    // A press and a release of the left button, both over the label, as a
    // click is: pressing elsewhere and releasing here is none.
    void clicked();
    // Every mouse move over the label, pressed or not.
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A box of the window that is a window of its own to the mouse: a move over it
// never reaches the window's surface.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace qv
