#pragma once
// A push button that follows the mouse going over it and away, for the faces
// that light up under the mouse. It repaints on either move.
#include <QAbstractButton>

namespace qv {

class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HoverButton(QWidget* parent = nullptr);

protected:
    // The mouse is over the button and the button takes clicks: a disabled
    // button never lights.
    bool isLit() const { return hovered_ && isEnabled(); }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

} // namespace qv
