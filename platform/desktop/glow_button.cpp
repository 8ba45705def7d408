/*
 * Paints a rounded button from its style, colour scheme and back colour; each setter stores its
 * value and repaints. The face is the back colour, darkened while pressed and blended toward the
 * scheme's glow while lit. Style 3 adds a glossy gradient, and a lit button adds a halo that grows
 * toward the bottom, before the border and caption.
 */
#include "platform/desktop/glow_button.h"

#include "platform/desktop/caption_fit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qv {
namespace {

constexpr qreal kCornerRadius = 3.0;

// Border and glow of each colour scheme.
struct SchemeColours {
    QColor border;
    QColor glow;
};

// Schemes 1 and 3 have their own pair; 2, the default, and any other number take the last pair.
SchemeColours schemeColours(int scheme) {
    switch (scheme) {
    case 1:
        return {QColor(0x3C, 0x7F, 0xB1), QColor(0xA5, 0xDB, 0xF7)};
    case 3:
        return {QColor(0x4E, 0x8F, 0x3A), QColor(0xB8, 0xE6, 0xA0)};
    default:
        return {QColor(0x70, 0x70, 0x70), QColor(0xFF, 0xFF, 0xFF)};
    }
}

} // namespace

GlowButton::GlowButton(QWidget* parent) : HoverButton(parent) {}

void GlowButton::setButtonStyle(int style) {
    buttonStyle_ = style;
    update();
}

void GlowButton::setColorScheme(int scheme) {
    colorScheme_ = scheme;
    update();
}

void GlowButton::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

QSize GlowButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // Text width plus 24 and font height plus 10: a caption 40 pixels wide in a font 13 high asks
    // for 64 by 23.
    return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 10};
}

void GlowButton::paintEvent(QPaintEvent*) {
    const SchemeColours scheme = schemeColours(colorScheme_);
    const bool lit = isLit();
    QColor base = isDown() ? backColor_.darker(112) : backColor_;
    if (lit && !isDown()) {
        // Each channel goes halfway to the glow: the default grey E3 (about 0.89) under a white
        // glow gives about 0.945.
        base = QColor::fromRgbF((base.redF() + scheme.glow.redF()) / 2,
                                (base.greenF() + scheme.glow.greenF()) / 2,
                                (base.blueF() + scheme.glow.blueF()) / 2);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel antialiased border lands on whole pixels rather than
    // smearing across two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, kCornerRadius, kCornerRadius);

    if (buttonStyle_ == 3) {
        QLinearGradient face(frame.topLeft(), frame.bottomLeft());
        face.setColorAt(0.0, base.lighter(isDown() ? 100 : 112));
        face.setColorAt(0.49, base);
        face.setColorAt(0.5, base.darker(104));
        face.setColorAt(1.0, base.darker(isDown() ? 100 : 110));
        painter.fillPath(outline, face);
    } else {
        painter.fillPath(outline, base);
    }
    if (lit) {
        QLinearGradient glow(frame.topLeft(), frame.bottomLeft());
        QColor halo = scheme.glow;
        halo.setAlpha(110);
        glow.setColorAt(0.0, Qt::transparent);
        glow.setColorAt(1.0, halo);
        painter.fillPath(outline, glow);
    }
    painter.setPen(QPen(lit ? scheme.border.darker(115) : scheme.border, 1.0));
    painter.drawPath(outline);

    painter.setPen(isEnabled() ? palette().color(QPalette::Active, QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    // Pressed, the caption shifts one pixel right and down along with the darker face.
    drawButtonCaption(painter, isDown() ? rect().translated(1, 1) : rect(), font(), text());
}

} // namespace qv
