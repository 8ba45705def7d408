#pragma once
// The push button of the scanner's and the install menu's windows: a rounded
// button whose face glows under the mouse. The caption is text(); a disabled
// button takes no click.
#include "platform/desktop/hover_button.h"

#include <QColor>

namespace qv {

class GlowButton : public HoverButton {
    Q_OBJECT
public:
    explicit GlowButton(QWidget* parent = nullptr);

    // 2: flat face in the back colour; 3: raised glossy face.
    void setButtonStyle(int style);
    int buttonStyle() const { return buttonStyle_; }

    // The tint of the glow and the border: 1 blue, 2 silver, 3 green.
    void setColorScheme(int scheme);
    int colorScheme() const { return colorScheme_; }

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int buttonStyle_ = 3;
    int colorScheme_ = 2;
    QColor backColor_{0xE3, 0xE3, 0xE3};
};

} // namespace qv
