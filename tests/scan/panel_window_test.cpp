// The alert panel as a window: its pages and controls, the remember option and
// the sample offer.
#include "platform/desktop/glow_button.h"
#include "scan/funciones.h"
#include "tests/scan/panel_fixture.h"
#include "tests/support/ink_lines.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>

namespace qv::test {
namespace {

using PanelWindowTest = PanelTest;

// A left click in the middle of a control, as the mouse gives it.
void clickOn(QWidget* control) {
    // The press and the release both land at the centre of the control's own rectangle, and
    // mapToGlobal gives the matching screen position, so the control receives one complete click
    // at its middle.
    const QPointF centre = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(centre);
    // The press lists the left button as held, while the release lists no buttons because the
    // button is already up when it arrives.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }
}

// One expected control: its object name and its rectangle in its parent's coordinates.
struct Place {
    const char* name;
    int left, top, width, height;
};

// The panel must be a frameless 352 by 246 window, and each named control must sit at exactly the
// rectangle listed for it.
TEST_F(PanelWindowTest, ControlsSitWhereTheLayoutPutsThem) {
    EXPECT_EQ(panel->size(), QSize(352, 246));
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    // The peligro page fills the whole window, and both option images share the 10 by 10 spot at
    // (8, 184).
    const Place places[] = {
        {"peligro", 0, 0, 352, 246},
        {"peligro_lbl_titulo", 24, 56, 273, 33},
        {"peligro_lbl_info", 104, 96, 225, 73},
        {"peligro_op_re1", 8, 184, 10, 10},
        {"peligro_op_re", 8, 184, 10, 10},
        {"peligro_lbl_recordar", 24, 182, 313, 17},
        {"peligro_cmd_cuarentena", 8, 208, 113, 25},
        {"peligro_cmd_eliminar", 128, 208, 105, 25},
        {"peligro_cmd_ignorar", 240, 208, 105, 25},
        {"envio_title", 48, 48, 289, 41},
        {"envio_listfnd", 24, 107, 308, 65},
        {"envia_send", 96, 208, 113, 25},
        {"envia_close", 224, 208, 113, 25},
        {"ok_lbl_titulo", 24, 56, 273, 33},
        {"ok_lbl_info", 104, 80, 225, 89},
        {"ok_cmd_aceptar", 216, 208, 113, 25},
    };
    // findChild searches the whole tree, so controls inside a page are found too. ASSERT stops at
    // the first missing name, because the geometry check would otherwise dereference null.
    for (const Place& place : places) {
        const auto* control = panel->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), QRect(place.left, place.top, place.width, place.height)) << place.name;
    }
    // Every glow button must share style 3, scheme 2 and the light grey back colour. The count of
    // six after the loop keeps the loop from passing by finding no buttons.
    for (GlowButton* button : panel->findChildren<GlowButton*>()) {
        EXPECT_EQ(button->buttonStyle(), 3);
        EXPECT_EQ(button->colorScheme(), 2);
        EXPECT_EQ(button->backColor(), QColor(0xE3, 0xE3, 0xE3));
    }
    EXPECT_EQ(panel->findChildren<GlowButton*>().size(), 6);
}

// After showing envio and then ok, envio must be hidden again, so each call hides whichever page
// was shown before.
TEST_F(PanelWindowTest, ShowPageMakesExactlyOnePageVisible) {
    panel->showPage(frmpanel::Pagina::envio);
    EXPECT_EQ(pageOnShow(), QStringLiteral("envio"));
    EXPECT_TRUE(panel->peligro->isHidden());
    EXPECT_TRUE(panel->ok->isHidden());
    panel->showPage(frmpanel::Pagina::ok);
    EXPECT_EQ(pageOnShow(), QStringLiteral("ok"));
    EXPECT_TRUE(panel->envio->isHidden());
}

// The option starts off. Clicking the off image turns it on and hides that image; clicking the
// image now in its place turns it off again.
TEST_F(PanelWindowTest, TheRememberOptionFollowsItsTwoImages) {
    panel->show();
    EXPECT_FALSE(panel->recordar());
    clickOn(panel->peligro_op_re1);
    EXPECT_TRUE(panel->recordar());
    EXPECT_TRUE(panel->peligro_op_re1->isHidden());
    clickOn(panel->peligro_op_re);
    EXPECT_FALSE(panel->recordar());
}

// The off picture must really be loaded, and it must differ from the on picture, so the two states
// are told apart on screen.
TEST_F(PanelWindowTest, TheOptionImagesAreDistinctPictures) {
    const QImage off = panel->peligro_op_re1->pixmap().toImage();
    const QImage on = panel->peligro_op_re->pixmap().toImage();
    EXPECT_FALSE(off.isNull());
    EXPECT_NE(off, on);
}

// grab renders the panel as it stands after each showPage, and all three captures must differ
// pairwise.
TEST_F(PanelWindowTest, ThePagesArePaintedWithTheirOwnPictures) {
    QImage pictures[3];
    int index = 0;
    for (auto pagina : {frmpanel::Pagina::peligro, frmpanel::Pagina::envio, frmpanel::Pagina::ok}) {
        panel->showPage(pagina);
        pictures[index++] = panel->grab().toImage();
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
}

// The path and the threat name each go on their own line under a label, with a blank line between
// the two parts and CRLF line ends throughout. The path is passed through unchanged, doubled
// backslash included.
TEST_F(PanelWindowTest, TheThreatTextPutsEachPartOnItsLine) {
    EXPECT_EQ(threatText(contexto, QStringLiteral("E:\\\\virus.exe"), QStringLiteral("Worm/AutoRun.uff")),
              QStringLiteral("Infected file: \r\nE:\\\\virus.exe\r\n\r\nThreat found: \r\nWorm/AutoRun.uff"));
}

// Wrapped lines stand as far apart as Windows sets them: 13 pixels for the
// threat text in the form's MS Sans Serif, 16 for the title in its 10 point
// bitmap, and the text's own line ends the same.
TEST_F(PanelWindowTest, WrappedLinesStandAsWindowsSetsThem) {
    // Each case sets a label's text and lists the vertical steps between its drawn lines. For
    // example, {13, 26} for "HHHH", "HHHH", blank, "HHHH" means the blank line takes one step of
    // its own with no ink. Two steps mean three drawn lines.
    const struct {
        QLabel* label;
        QString text;
        std::vector<int> steps;
    } cases[] = {
        {panel->peligro_lbl_info, wordsOfCapitals(16), {13, 13}},
        {panel->peligro_lbl_info, QStringLiteral("HHHH\r\nHHHH\r\n\r\nHHHH"), {13, 26}},
        {panel->peligro_lbl_titulo, wordsOfCapitals(10), {16}},
    };
    // SCOPED_TRACE names the label and text in any failure, because all cases share one EXPECT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString() + ": " + c.text.toStdString());
        c.label->setText(c.text);
        EXPECT_EQ(lineSteps(drawnAlone(*c.label)), c.steps);
    }
}

// The first click comes before anything is selected and still opens the page, with an empty
// sendfile value. The second click carries item 1. The & in its path must be encoded, or the query
// would split there, so decoding must give the path back whole.
TEST_F(PanelWindowTest, SendingOpensTheSamplePageForTheSelectedEntry) {
    panel->listvirus->addItems({QStringLiteral("E:\\a.exe"), QStringLiteral("E:\\b&c.exe")});
    panel->envia_send->click();
    panel->listvirus->item(1)->setSelected(true);
    panel->envia_send->click();

    ASSERT_EQ(desktop.shellOpens().size(), 2);
    EXPECT_TRUE(desktop.shellOpens()[0].endsWith(QStringLiteral("&sendfile=")));
    const QUrlQuery query{QUrl(desktop.shellOpens()[1])};
    EXPECT_EQ(query.queryItemValue(QStringLiteral("sendfile"), QUrl::FullyDecoded),
              QStringLiteral("E:\\b&c.exe"));
}

// The onModal hook runs while showModally blocks. Clicking close ends the modal run, hides the
// panel and leaves one modal show recorded under the panel's name.
TEST_F(PanelWindowTest, TheSamplesPageClosesWithItsButton) {
    panel->listvirus->addItem(QStringLiteral("E:\\a.exe"));
    panel->showPage(frmpanel::Pagina::envio);
    desktop.onModal([this](QWidget*) { panel->envia_close->click(); });
    panel->showModally();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(desktop.modalShows(), QStringList{"frmpanel"});
}

// Mostrar_Terminado shows the panel modally on the ok page. The hook reads the title while the
// panel is up and then accepts. The info text keeps two CRLF pairs ahead of its message.
TEST_F(PanelWindowTest, TheCompletionPageShowsMessagesSevenAndEight) {
    QString title;
    desktop.onModal([&](QWidget*) {
        title = panel->ok_lbl_titulo->text();
        EXPECT_EQ(pageOnShow(), QStringLiteral("ok"));
        panel->ok_cmd_aceptar->click();
    });
    Mostrar_Terminado(contexto);
    EXPECT_EQ(title, QStringLiteral("Scan finished"));
    EXPECT_EQ(panel->ok_lbl_info->text(), QStringLiteral("\r\n\r\nAll done."));
}

// Making the panel stores it in contexto.panel, and destroying it clears that pointer back to
// null.
TEST_F(PanelWindowTest, RegistersItselfAsTheProgramsPanel) {
    EXPECT_EQ(contexto.panel, panel.get());
    panel.reset();
    EXPECT_EQ(contexto.panel, nullptr);
}

} // namespace
} // namespace qv::test
