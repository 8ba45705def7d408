// The two ready-made buttons: caption, the looks of their states, and no click
// while disabled.
#include "platform/desktop/button.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/units.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <utility>

namespace qv {
namespace {

// A real press and release in the middle of the button.
void clickWithMouse(QAbstractButton& button) {
    // The press and the release both land at the button's centre and carry the same position in
    // local and global coordinates, so the release falls inside the button, which is what makes
    // QAbstractButton emit clicked.
    const QPointF centre = QRectF(button.rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so any clicked signal has already run its handler when
    // this function returns, and the test can count clicks right after the call.
    QCoreApplication::sendEvent(&button, &press);
    QCoreApplication::sendEvent(&button, &release);
}

void hover(QWidget& widget) {
    // Entering at (2, 2) is enough to put the widget under the mouse, so the hover look is reached
    // without a real cursor.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(&widget, &enter);
}

// The face's colour just inside the border, away from the caption.
QColor faceColour(QWidget& widget) {
    // The image has the widget's own size, so the sampled point always lies inside it. RGB32 has
    // no alpha channel, so the pixel compares equal to an opaque QColor.
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image.pixelColor(3, widget.height() / 2);
}

// The typed suite runs each TYPED_TEST body once for every type in ButtonTypes, here Button and
// then GlowButton.
template <typename ButtonType>
class ClickTest : public ::testing::Test {};

using ButtonTypes = ::testing::Types<Button, GlowButton>;
TYPED_TEST_SUITE(ClickTest, ButtonTypes);

TYPED_TEST(ClickTest, AnEnabledButtonClicksADisabledOneDoesNot) {
    TypeParam button;
    button.setText(QStringLiteral("Siguiente"));
    button.resize(89, 25);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    clickWithMouse(button);
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    clickWithMouse(button);
    // The programmatic click() is tried as well as the mouse, and neither may add to the count
    // while the button is disabled.
    button.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.text(), QStringLiteral("Siguiente"));
}

TEST(ButtonTest, FaceFollowsNormalHoverAndPressedColours) {
    Button button;
    button.resize(89, 25);
    Button::Colours colours;
    colours.face = QColor(0xD8, 0xD8, 0xD8);
    colours.faceHover = QColor(0xA5, 0xDB, 0xF7);
    colours.facePressed = QColor(0x92, 0xCE, 0xEF);
    button.setColours(colours);

    EXPECT_EQ(button.look(), Button::Look::Normal);
    EXPECT_EQ(faceColour(button), colours.face);
    hover(button);
    EXPECT_EQ(button.look(), Button::Look::Hover);
    EXPECT_EQ(faceColour(button), colours.faceHover);
    // The button is still hovered when it is set down, so this checks that the pressed look wins
    // over the hover look.
    button.setDown(true);
    EXPECT_EQ(button.look(), Button::Look::Pressed);
    EXPECT_EQ(faceColour(button), colours.facePressed);
}

TEST(ButtonTest, BorderTakesTheStatesColour) {
    Button button;
    button.resize(89, 25);
    QImage image(button.size(), QImage::Format_RGB32);
    button.render(&image);
    // Column 0, row 10 of a 25-pixel-high button lies on the left border, midway down and away
    // from the corners.
    EXPECT_EQ(image.pixelColor(0, 10), button.colours().border);
    button.setDown(true);
    button.render(&image);
    EXPECT_EQ(image.pixelColor(0, 10), button.colours().borderPressed);
}

TEST(GlowButtonTest, KeepsItsSettingsAndLightsUpUnderTheMouse) {
    GlowButton button;
    button.setButtonStyle(2);
    button.setColorScheme(2);
    // 14935011 is 0xE3E3E3, with every channel equal, so the colour reads the same in either byte
    // order.
    button.setBackColor(colorFromOle(14935011));
    button.resize(177, 25);
    EXPECT_EQ(button.buttonStyle(), 2);
    EXPECT_EQ(button.backColor(), QColor(0xE3, 0xE3, 0xE3));
    const QColor plain = faceColour(button);
    EXPECT_EQ(plain, QColor(0xE3, 0xE3, 0xE3));
    hover(button);
    EXPECT_NE(faceColour(button), plain);
}

// Twips go to the nearest pixel, negative places included: a control laid out
// just outside its container's edge stands outside it.
TEST(UnitsTest, TwipsGoToTheNearestPixel) {
    // At 15 twips to a pixel, a half pixel falls between 7 and 8 twips: 1600 / 15 = 106.67 becomes
    // 107, and -23 / 15 = -1.53 becomes -2, while -22 / 15 = -1.47 stays -1.
    const std::pair<int, int> cases[] = {{0, 0},      {7, 0},    {8, 1},     {15, 1},   {1335, 89},
                                         {1600, 107}, {340, 23}, {1245, 83}, {-7, 0},   {-8, -1},
                                         {-10, -1},   {-15, -1}, {-22, -1},  {-23, -2}, {-1600, -107}};
    for (const auto& [twips, pixels] : cases) {
        EXPECT_EQ(twipsToPixels(twips), pixels) << twips << " twips";
    }
}

TEST(UnitsTest, TwipsAndOleColours) {
    EXPECT_EQ(pixelsToTwips(89), 1335);
    QWidget parent;
    QWidget child(&parent);
    // Each of the four values divides by 15 exactly: 3120 / 15 = 208, 5160 / 15 = 344 and 375 / 15
    // = 25.
    placeInTwips(&child, 3120, 5160, 1335, 375);
    EXPECT_EQ(child.geometry(), QRect(208, 344, 89, 25));
    // An OLE colour keeps red in its lowest byte, so 0x00C0C0FF reads as red FF, green C0 and blue
    // C0.
    EXPECT_EQ(colorFromOle(0x00C0C0FF), QColor(0xFF, 0xC0, 0xC0));
}

} // namespace
} // namespace qv
