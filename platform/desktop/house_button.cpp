/*
 * Builds the house button: placeNew places a GlowButton by name and twips rectangle, then it gets
 * the raised glossy style, the silver scheme, the button grey face, Tahoma at 8.25 points and a
 * pointing-hand cursor.
 */
#include "platform/desktop/house_button.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/units.h"

namespace qv {
namespace {

constexpr int kRaisedGlossy = 3;
constexpr int kSilver = 2;
constexpr qreal kCaptionPoints = 8.25;

} // namespace

GlowButton* houseButton(QWidget* parent, const char* name, const QRect& twips) {
    auto* button = placeNew<GlowButton>(parent, name, twips);
    button->setButtonStyle(kRaisedGlossy);
    button->setColorScheme(kSilver);
    button->setBackColor(palette::kButtonGrey);
    button->setFont(designedFont(DesignedFace::tahoma, kCaptionPoints));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace qv
