// Where every control of the wizard's two windows stands, what it is drawn in,
// and the colours of the program's four buttons.
#include "components/vista_progress.h"
#include "platform/desktop/button.h"
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/drive_list_box.h"
#include "platform/desktop/units.h"
#include "tests/setup/usb_wizard/wizard_fixture.h"
#include "tests/support/widget_style.h"

#include <QFrame>
#include <QLabel>

namespace qv::test {
namespace {

using WizardLayoutTest = WizardTest;

// One expected control: its object name, the object name its parent widget must carry, and its
// rectangle in twips as laid out, converted to pixels only when compared.
struct Place {
    const char* control;
    const char* parent;
    QRect twips;
};

// Looks each control up by object name anywhere under the window, then checks its parent's name
// and its pixel geometry. A missing control ends the helper there, because ASSERT_NE returns from
// it, so the rest of the list goes unchecked.
void expectPlaces(const QWidget& window, std::span<const Place> places) {
    for (const Place& place : places) {
        // Names the control in any failure, since one helper call checks many controls.
        SCOPED_TRACE(place.control);
        const auto* control = window.findChild<QWidget*>(QString::fromLatin1(place.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(place.parent));
        const QRect& t = place.twips;
        // Left, top, width and height are each converted from twips on their own, so the expected
        // size never depends on how the right and bottom edges would round.
        EXPECT_EQ(control->geometry(), QRect(twipsToPixels(t.left()), twipsToPixels(t.top()),
                                             twipsToPixels(t.width()), twipsToPixels(t.height())));
    }
}

TEST_F(WizardLayoutTest, ThePickersControlsStandWhereTheyWereLaidOut) {
    // The list is larger than its frame Picture1. It starts 10 twips left of the frame and 15
    // above it, and at 1455 by 1005 against 1425 by 975 it ends 20 to the right and 15 below, so
    // its border lies outside the frame.
    const Place places[] = {
        {"Picture1", "frmidioma", QRect(120, 120, 1425, 975)},
        {"listidioma", "Picture1", QRect(-10, -15, 1455, 1005)},
        {"cancelar", "frmidioma", QRect(120, 1200, 1455, 375)},
    };
    expectPlaces(picker, places);
    // The picker's own size, 1710 by 1740 twips, is converted the same way.
    EXPECT_EQ(picker.size(), QSize(twipsToPixels(1710), twipsToPixels(1740)));
}

// The list stands a pixel beyond each side of its frame, so its own border is
// cut away whatever width the style would give it: the frame shows five whole
// rows in every style.
TEST_F(WizardLayoutTest, ThePickersListShowsTheSameRowsInEveryStyle) {
    std::vector<ShownRows> shown;
    for (const char* style : kWidgetStyles) {
        SCOPED_TRACE(style);
        // This is held for the rest of the loop pass, so the picker below is built and shown while
        // this style is in force.
        const ScopedWidgetStyle drawnIn(style);
        // Each style gets a fresh picker rather than the fixture's, which was built before any
        // style here was set.
        usb::frmidioma otherPicker(desktop, QStringLiteral("D:\\Quorvex"));
        otherPicker.show();
        // The rows are read after show(), once the list has been laid out in this style.
        shown.push_back(shownRows(*otherPicker.listidioma));
    }
    // The first style must show a 95 by 65 pixel area holding the first five languages, and the
    // last style's result is compared with the first's.
    EXPECT_EQ(shown.front().area, QRect(0, 0, 95, 65));
    EXPECT_EQ(shown.front().entries, QStringList({"Spanish", "Deutsch", "English", "French", "Italian"}));
    EXPECT_EQ(shown.back(), shown.front());
}

TEST_F(WizardLayoutTest, TheWizardsControlsStandWhereTheyWereLaidOut) {
    usb::frmindex& wizard = open();
    // seldis and pro share the rectangle 360, 1560, 6735 by 3015, and Image2 lies inside it. The
    // checks below find both panels hidden when the wizard opens.
    const Place places[] = {
        {"lbltxt", "frmindex", QRect(360, 1245, 6735, 375)},
        {"lblinfo", "frmindex", QRect(360, 4680, 6735, 375)},
        {"Image2", "frmindex", QRect(2400, 1560, 2775, 2970)},
        {"seldis", "frmindex", QRect(360, 1560, 6735, 3015)},
        {"disco", "seldis", QRect(2400, 600, 1695, 360)},
        {"actulizar", "seldis", QRect(4320, 600, 360, 360)},
        {"ayuda", "seldis", QRect(4800, 600, 375, 375)},
        {"ico3", "seldis", QRect(240, 1800, 720, 720)},
        {"ico4", "seldis", QRect(1080, 1800, 720, 720)},
        {"ico2", "seldis", QRect(2040, 1800, 720, 720)},
        {"ico1", "seldis", QRect(3000, 1800, 720, 720)},
        {"ico5", "seldis", QRect(3960, 1800, 720, 720)},
        {"ico6", "seldis", QRect(4920, 1800, 720, 720)},
        {"ico7", "seldis", QRect(5880, 1800, 720, 720)},
        {"pro", "frmindex", QRect(360, 1560, 6735, 3015)},
        {"lblaccion", "pro", QRect(360, 720, 4215, 375)},
        {"progreso", "pro", QRect(360, 1200, 5895, 225)},
        {"atras", "frmindex", QRect(3120, 5160, 1335, 375)},
        {"siguiente", "frmindex", QRect(4560, 5160, 1335, 375)},
        {"cancelar", "frmindex", QRect(6000, 5160, 1335, 375)},
    };
    expectPlaces(wizard, places);
    EXPECT_EQ(wizard.size(), QSize(twipsToPixels(7470), twipsToPixels(5625)));
    EXPECT_FALSE(wizard.seldis->isVisible());
    EXPECT_FALSE(wizard.pro->isVisible());
    // The progress timer is set to 100 ms but is not running at open.
    EXPECT_EQ(wizard.Timerpro->interval(), 100);
    EXPECT_FALSE(wizard.Timerpro->isActive());
    // The progress bar opens with a maximum of 100 and a value of 0, and the action label beside
    // it is empty.
    EXPECT_EQ(wizard.progreso->Max(), 100);
    EXPECT_EQ(wizard.progreso->Value(), 0);
    EXPECT_TRUE(wizard.lblaccion->text().isEmpty());
}

TEST_F(WizardLayoutTest, TheLabelsAndTheDriveListAreDrawnInTheirColours) {
    usb::frmindex& wizard = open();
    // Label colours are read from each palette's WindowText role: white for the two page texts and
    // grey for the action line.
    const std::pair<QWidget*, QColor> colours[] = {
        {wizard.lbltxt, QColor(0xFF, 0xFF, 0xFF)},
        {wizard.lblinfo, QColor(0xFF, 0xFF, 0xFF)},
        {wizard.lblaccion, QColor(0x80, 0x80, 0x80)},
    };
    for (const auto& [control, colour] : colours) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->palette().color(QPalette::WindowText), colour);
    }
    // The drive list reports its text colour through textColour() rather than its palette.
    EXPECT_EQ(wizard.disco->textColour(), QColor(0x80, 0x80, 0x80));
    // With autoFillBackground off, Qt paints no background for these labels, so the window behind
    // them shows through.
    for (const QLabel* label : {wizard.lbltxt, wizard.lblinfo, wizard.lblaccion}) {
        EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString() << " is transparent";
    }
    EXPECT_TRUE(wizard.lbltxt->font().bold());
    EXPECT_DOUBLE_EQ(wizard.lbltxt->font().pointSizeF(), 9.75);
}

// Pressed and under the mouse, the picker's OK draws its caption in blue; the
// wizard's buttons in black and navy.
TEST_F(WizardLayoutTest, TheFourButtonsHaveTheirFixedColours) {
    usb::frmindex& wizard = open();
    // The face, the pressed and hover faces and the three border colours are checked against the
    // same values for every button. Only the cases' two text colours vary.
    const QColor face(0xD8, 0xD8, 0xD8);
    struct Case {
        const Button* button;
        QColor textPressed;
        QColor textHover;
    };
    const Case cases[] = {
        {picker.cancelar, QColor(0x3C, 0x7F, 0xB1), QColor(0x3C, 0x7F, 0xB1)},
        {wizard.atras, QColor(Qt::black), QColor(0x00, 0x00, 0x80)},
        {wizard.siguiente, QColor(Qt::black), QColor(0x00, 0x00, 0x80)},
        {wizard.cancelar, QColor(Qt::black), QColor(0x00, 0x00, 0x80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        const Button::Colours& colours = c.button->colours();
        EXPECT_EQ(colours.face, face);
        EXPECT_EQ(colours.facePressed, QColor(0x92, 0xCE, 0xEF));
        EXPECT_EQ(colours.faceHover, QColor(0xA5, 0xDB, 0xF7));
        EXPECT_EQ(colours.border, QColor(0x8E, 0x8F, 0x8F));
        EXPECT_EQ(colours.borderPressed, QColor(0x1D, 0x41, 0x5C));
        EXPECT_EQ(colours.borderHover, QColor(0x3C, 0x7F, 0xB1));
        EXPECT_EQ(colours.textPressed, c.textPressed);
        EXPECT_EQ(colours.textHover, c.textHover);
        // Every button's caption font is 8.25 points, while the wizard's heading is bold 9.75.
        EXPECT_DOUBLE_EQ(c.button->font().pointSizeF(), 8.25);
    }
}

} // namespace
} // namespace qv::test
