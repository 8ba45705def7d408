#pragma once
// The colours every window and picture shares, named once: the colours the
// windows were designed with and the product's own palette of the pictures.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace qv::palette {

// As designed: captions, lists and the face of the house button.
inline constexpr QColor kWhite(0xFF, 0xFF, 0xFF);
inline constexpr QColor kBlack(0x00, 0x00, 0x00);
inline constexpr QColor kDarkGrey(0x40, 0x40, 0x40);
inline constexpr QColor kMenuGrey(0x80, 0x80, 0x80);
inline constexpr QColor kLightGrey(0xE0, 0xE0, 0xE0);
inline constexpr QColor kButtonGrey(0xE3, 0xE3, 0xE3);

// The product's pictures, so every window reads as one piece.
inline constexpr QColor kNavy(0x0D, 0x3B, 0x66);
inline constexpr QColor kBlue(0x1E, 0x6F, 0xB8);
inline constexpr QColor kSky(0x5D, 0xA9, 0xE9);
inline constexpr QColor kMist(0xEE, 0xF4, 0xFA);
inline constexpr QColor kLine(0xC9, 0xD9, 0xE8);
inline constexpr QColor kGreen(0x2E, 0x9E, 0x4F);
inline constexpr QColor kOrange(0xE8, 0x89, 0x2B);
inline constexpr QColor kRed(0xC8, 0x42, 0x3B);
inline constexpr QColor kSteel(0x6B, 0x7B, 0x8C);

// A caption's colour, as a control's fore colour sets it. A disabled control
// keeps the style's greyed text.
inline void setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, control->foregroundRole(), colour);
    palette.setColor(QPalette::Inactive, control->foregroundRole(), colour);
    control->setPalette(palette);
}

} // namespace qv::palette
