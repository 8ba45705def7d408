#pragma once
// The units the windows were laid out in: places and sizes in twips, colours as
// OLE colour numbers (0x00BBGGRR).
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

namespace qv {

inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel, on both sides of zero: a control laid out at -10 twips
// stands one pixel left of its container's edge, as designed, not on it. At 15
// twips a pixel no value lies halfway between two pixels.
constexpr int twipsToPixels(int twips) {
    const int half = kTwipsPerPixel / 2;
    return (twips >= 0 ? twips + half : twips - half) / kTwipsPerPixel;
}

constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Places a control at (left, top) with the given size, all in twips.
inline void placeInTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

inline void placeInTwips(QWidget* control, const QRect& twips) {
    placeInTwips(control, twips.left(), twips.top(), twips.width(), twips.height());
}

// A new control of the window: named as the window names it (its objectName)
// and placed in twips.
template <typename Control>
Control* placeNew(QWidget* parent, const char* name, const QRect& twips) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    placeInTwips(control, twips);
    return control;
}

// 14935011 (&H00E3E3E3&) is light grey.
inline QColor colorFromOle(quint32 ole) {
    return QColor(static_cast<int>(ole & 0xFF), static_cast<int>((ole >> 8) & 0xFF),
                  static_cast<int>((ole >> 16) & 0xFF));
}

} // namespace qv
