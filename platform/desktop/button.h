#pragma once
// The flat push button of the USB wizard: a face, a border and a caption whose
// colours change when pressed and under the mouse. The caption is text(); a
// disabled button takes no click.
#include "platform/desktop/hover_button.h"

#include <QColor>

namespace qv {

class Button : public HoverButton {
    Q_OBJECT
public:
    struct Colours {
        QColor face{0xD8, 0xD8, 0xD8};
        QColor facePressed{0x92, 0xCE, 0xEF};
        QColor faceHover{0xA5, 0xDB, 0xF7};
        QColor border{0x8E, 0x8F, 0x8F};
        QColor borderPressed{0x1D, 0x41, 0x5C};
        QColor borderHover{0x3C, 0x7F, 0xB1};
        QColor text{Qt::black};
        QColor textPressed{Qt::black};
        QColor textHover{0x00, 0x00, 0x80};
    };

    explicit Button(QWidget* parent = nullptr);

    void setColours(const Colours& colours);
    const Colours& colours() const { return colours_; }

    // What the button shows now: pressed wins over hover.
    enum class Look { Normal, Pressed, Hover };
    Look look() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colours colours_;
};

} // namespace qv
