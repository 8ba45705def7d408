#pragma once
// The two kinds of control the main window is built of besides labels and push
// buttons: a label that takes clicks and reports the mouse moving over it (the
// menu, the links and the scan choices), and a borderless picture box that
// holds a page.
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace qv {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    // A press and release of the left button over the label, as a click is.
    void clicked();
    // Every mouse move over the label, pressed or not.
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

// A page of the main window. It is a window of its own to the mouse: a move
// over it never reaches the main window's surface.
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
