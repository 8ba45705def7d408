// The main window's pages, menu hover and links.
#include "tests/scanner/frmindex_fixture.h"

#include "components/updater.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "platform/system/launch.h"
#include "scanner/idioma.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace qv::test {
namespace {

// Names of the visible pages, in pages() order. Comparing against a one-name list checks that
// exactly one page is visible.
QStringList visiblePages(const frmindex& window) {
    QStringList names;
    for (PictureBox* page : window.pages()) {
        if (page->isVisible()) {
            names << page->objectName();
        }
    }
    return names;
}

// A plain move with no buttons held, at a point in the widget's coordinates, with the global
// position derived from it.
void moveMouseOver(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Only escaner shows after load. The labels are clicked out of order, and label 0 is clicked
// twice, so clicking the page already shown must leave it alone as well. This relies on menuLabels
// and pages sharing one index order.
TEST_F(FrmindexFixture, EachMenuLabelShowsItsPageAlone) {
    frmindex& window = load();
    EXPECT_EQ(visiblePages(window), QStringList{QStringLiteral("escaner")});

    const QList<ClickLabel*> labels = window.menuLabels();
    const QList<PictureBox*> pages = window.pages();
    for (const int i : {3, 1, 5, 4, 2, 0, 0}) {
        emit labels[i]->clicked();
        EXPECT_EQ(visiblePages(window), QStringList{pages[i]->objectName()});
    }
}

// The quarantine file is written after load, so the list must be filled when the label is clicked,
// not at start-up.
TEST_F(FrmindexFixture, TheQuarantineLabelReadsTheFolderBeforeShowingThePage) {
    frmindex& window = load();
    drive.write(QStringLiteral("Cuarentena/E;--virus.exe-11-02-2010.quorvexvirus"), "MZ");

    window.lbl_menu_cuarentena_Click();

    ASSERT_EQ(window.cuarentena_listcuarentena->count(), 1);
    EXPECT_EQ(window.cuarentena_listcuarentena->item(0)->text(),
              QStringLiteral("E;--virus.exe-11-02-2010.quorvexvirus"));
    EXPECT_TRUE(window.cuarentena->isVisible());
}

// Hovering a label underlines it and no other. Moving over the window itself, outside any page,
// clears every underline.
TEST_F(FrmindexFixture, AMenuLabelIsUnderlinedUntilTheMouseCrossesTheWindow) {
    frmindex& window = load();

    moveMouseOver(window.lbl_menu_muestras, QPoint(5, 5));
    EXPECT_TRUE(window.lbl_menu_muestras->font().underline());
    EXPECT_FALSE(window.lbl_menu_escaner->font().underline());

    // A page is a window of its own: crossing it changes nothing.
    moveMouseOver(window.escaner, QPoint(200, 200));
    EXPECT_TRUE(window.lbl_menu_muestras->font().underline());

    moveMouseOver(&window, QPoint(20, 150));
    for (ClickLabel* label : window.menuLabels()) {
        EXPECT_FALSE(label->font().underline()) << label->objectName().toStdString();
    }
}

// With the watch off, this move must neither hide the window nor start the wardsweep timer.
TEST_F(FrmindexFixture, AnOrdinaryMouseMoveWithTheWatchOffLeavesTheWindowAsItIs) {
    frmindex& window = load();
    // 516 pixels is where a right press on the tray icon would arrive.
    window.Form_MouseMove(516 * 15.0f);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.wardsweep->isActive());
}

// A pointer to member picks the window's button, paired with the command line and window state its
// click must start.
struct ExplorerLink {
    GlowButton* frmindex::*button;
    const char* command;
    sys::WindowState state;
};

// Every start is made to fail, yet each click must still record one shell start, in order, and no
// message box may appear. The commands are pinned character for character.
TEST_F(FrmindexFixture, TheMakersPagesOpenInTheExplorer) {
    frmindex& window = load();
    const ExplorerLink links[] = {
        {&frmindex::acercade_cmd_sitioweb, "explorer.exe http://www.quorvex.example",
         sys::WindowState::NormalFocus},
        {&frmindex::acercade_cmd_soporte, "explorer http://www.quorvex.example/foro",
         sys::WindowState::NormalFocus},
        {&frmindex::herramientas_optrestore_web, "explorer.exe http://www.quorvex.example/optrestore.php",
         sys::WindowState::MaximizedFocus},
        {&frmindex::herramientas_drivefree, "explorer.exe http://www.quorvex.example/drivefree.php",
         sys::WindowState::MaximizedFocus},
        {&frmindex::herramientas_stickreveal, "explorer.exe http://www.quorvex.example/stickreveal.php",
         sys::WindowState::MaximizedFocus},
        {&frmindex::herramientas_autohalt, "explorer.exe http://www.quorvex.example/autohalt.php",
         sys::WindowState::MaximizedFocus},
        {&frmindex::herramientas_stickdress, "explorer.exe http://www.quorvex.example/stickdress.php",
         sys::WindowState::MaximizedFocus},
        {&frmindex::herramientas_stickmedic, "explorer.exe http://www.quorvex.example/stickmedic.php",
         sys::WindowState::MaximizedFocus},
    };
    desktop.setStartResult(false); // a failing start is ignored
    for (const ExplorerLink& link : links) {
        (window.*link.button)->click();
    }
    ASSERT_EQ(desktop.starts().size(), std::size(links));
    for (std::size_t i = 0; i < std::size(links); ++i) {
        EXPECT_EQ(desktop.starts()[i].kind, ScriptedDesktop::StartCall::Kind::Shell);
        EXPECT_EQ(desktop.starts()[i].text, QString::fromLatin1(links[i].command));
        EXPECT_EQ(desktop.starts()[i].state, links[i].state);
    }
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

// The language file is written before load, so the spanish settings shape the first address, which
// is pinned in full with its encoded parts.
TEST_F(FrmindexFixture, TheLinkLabelsOpenTheirAddressesInTheBrowser) {
    writeLanguageFile("spanish\r\n");
    frmindex& window = load();

    emit window.lbl_paypal->clicked();
    emit window.lbl_publicidad->clicked();
    emit window.lbl_foro->clicked();

    ASSERT_EQ(desktop.shellOpens().size(), 3);
    EXPECT_EQ(desktop.shellOpens()[0],
              QStringLiteral(
                  "https://www.paypal.com/cgi-bin/webscr?cmd=_donations&business=donaciones@quorvex.example"
                  "&lc=ES&item_name=Quorvex%20Antivirus&item_number=1&currency_code=USD"
                  "&bn=PP%2dDonationsBF%3abtn_donate_SM%2egif%3aNonHostedGuest"));
    // These two addresses come from the address property each label carries.
    EXPECT_EQ(desktop.shellOpens()[1], window.lbl_publicidad->property(kAddressProperty).toString());
    EXPECT_EQ(desktop.shellOpens()[2], window.lbl_foro->property(kAddressProperty).toString());
    EXPECT_TRUE(desktop.shellOpens()[2].endsWith(QStringLiteral("/foro/index.php/board,3.0.html")));
    // The links go through shell opens only, never through starts.
    EXPECT_TRUE(desktop.starts().empty());
}

// Each listed name must resolve through findChild after load.
TEST_F(FrmindexFixture, EveryControlIsFoundByItsName) {
    frmindex& window = load();
    for (const char* name :
         {"escaner_img", "escaner_imgarranque", "escaner_imgcompleto", "escaner_imgpersonalizado",
          "escaner_lbl_wardstop", "actualizaciones_vistaprogress", "actualizaciones_versionfirmas",
          "actualizaciones_nuevaversion", "cuarentena_contenedor", "cuarentena_listcuarentena",
          "muestras_fnd", "muestras_lbl_ruta", "herramientas_img", "acercade_copy",
          "acercade_lbl_traducion"}) {
        EXPECT_NE(window.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    // The quarantine list sits inside its container, and the two update labels stay hidden after
    // load.
    EXPECT_EQ(window.cuarentena_listcuarentena->parentWidget(), window.cuarentena_contenedor);
    EXPECT_FALSE(window.actualizaciones_versionfirmas->isVisible());
    EXPECT_FALSE(window.actualizaciones_nuevaversion->isVisible());
}

} // namespace
} // namespace qv::test
