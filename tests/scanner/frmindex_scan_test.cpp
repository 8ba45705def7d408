// The scan choices of the main window: the work lists they hand to the walk,
// the custom scan's folder picker, and closing the window during a scan.
#include "tests/scanner/frmindex_fixture.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "scan/frmpanel.h"
#include "scan/frmscan.h"
#include "tests/scan/panel_answers.h"

#include <QLabel>

namespace qv::test {
namespace {

// The antivirus test file, put together at run time.
QByteArray eicar() {
    // The raw string keeps the backslash and parentheses of the first part exactly as written.
    return QByteArray(R"(X5O!P%@AP[4\PZX54(P^)7CC)7})") +
           QByteArray("$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*");
}

// Bytes no signature knows, of a size the scan collects as a sample.
QByteArray unknownProgram() {
    // "MZ" followed by 30000 filler bytes, 30002 bytes in all.
    return QByteArray("MZ") + QByteArray(30000, 'q');
}

// Helpers that script the panel's modal shows before a scan starts, recording what each shown page
// reported.
class ScanChoiceTest : public FrmindexFixture {
protected:
    // The threat page: remembers what it showed and ignores the threat.
    void ignoreNextThreat() { test::ignoreNextThreat(desktop, contexto, shownThreats); }
    // The end page: remembers which page it was and closes it.
    void closeEndPage() {
        closeNextEndPage(desktop, contexto, [this](const QString& page) { endPage = page; });
    }

    // The paths shown on threat pages, in the order they came up.
    QStringList shownThreats;
    QString endPage;
};

// One threat at the root gives one threat page and then the ok end page. The scan window stays
// visible, and no scripted answer is left unused.
TEST_F(ScanChoiceTest, TheFullScanOfADriveRootWalksItFromItsRoot) {
    drive.write(QStringLiteral("eicar.com"), eicar());
    frmindex& window = load();
    ignoreNextThreat();
    closeEndPage();

    window.escaner_lbl_completo_Click();

    EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\eicar.com")});
    EXPECT_EQ(endPage, QStringLiteral("ok"));
    EXPECT_TRUE(window.ventanas().scan().isVisible());
    EXPECT_TRUE(desktop.scriptUsedUp());
}

// The main window is moved first, so centring cannot coincide with a default position. The scan
// window is a separate top-level window whose parent is the main window.
TEST_F(ScanChoiceTest, TheScanWindowComesUpCentredOnTheMainWindowItBelongsTo) {
    frmindex& window = load();
    window.move(40, 30);
    closeEndPage();

    window.escaner_lbl_completo_Click();

    const frmscan& scan = window.ventanas().scan();
    EXPECT_EQ(scan.parentWidget(), &window);
    EXPECT_TRUE(scan.isWindow());
    // Centred to within the rounding of odd sizes and the frames.
    EXPECT_LE((scan.frameGeometry().center() - window.frameGeometry().center()).manhattanLength(), 4);
    // The corners must differ, so the scan window is centred rather than laid over the main
    // window's corner.
    EXPECT_NE(scan.frameGeometry().topLeft(), window.frameGeometry().topLeft());
}

// An unknown program at the root is collected as a sample, so the scan ends on the envio page
// instead of ok.
TEST_F(ScanChoiceTest, TheFullScanOfARootWithSamplesEndsOnTheSamplesPage) {
    drive.write(QStringLiteral("juego.exe"), unknownProgram());
    frmindex& window = load();
    closeEndPage();

    window.escaner_lbl_completo_Click();

    EXPECT_EQ(endPage, QStringLiteral("envio"));
}

// app_path is set before load, because load derives carpeta_programa from it. fuera.com sits
// outside that folder and must not be reported.
TEST_F(ScanChoiceTest, AProgramKeptInAFolderScansThatFolderAndEndsOnTheSamplesPage) {
    drive.write(QStringLiteral("Herramientas/eicar.com"), eicar());
    drive.write(QStringLiteral("Herramientas/juego.exe"), unknownProgram());
    drive.write(QStringLiteral("fuera.com"), eicar());
    contexto.app_path = QStringLiteral("E:\\Herramientas");
    frmindex& window = load();
    ASSERT_EQ(contexto.carpeta_programa, QStringLiteral("E:\\Herramientas"));
    ignoreNextThreat();
    closeEndPage();

    window.escaner_lbl_completo_Click();

    EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\Herramientas\\eicar.com")});
    EXPECT_EQ(endPage, QStringLiteral("envio"));
}

// The folder dialog is titled with message 13 and has no root. Only E:\Data is walked, so the
// root's sample is never reached and the end page is ok.
TEST_F(ScanChoiceTest, TheCustomScanWalksThePickedFolderOnly) {
    drive.write(QStringLiteral("Data/eicar.com"), eicar());
    drive.write(QStringLiteral("juego.exe"), unknownProgram());
    drive.write(QStringLiteral("fuera.com"), eicar());
    frmindex& window = load();
    desktop.answerFolder(QStringLiteral("E:\\Data"));
    ignoreNextThreat();
    closeEndPage();

    window.escaner_lbl_perzonalizado_Click();

    ASSERT_EQ(desktop.folderDialogs().size(), 1u);
    EXPECT_EQ(desktop.folderDialogs()[0].title, contexto.mensajes[13]);
    EXPECT_TRUE(desktop.folderDialogs()[0].root.isEmpty());
    EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\Data\\eicar.com")});
    EXPECT_EQ(endPage, QStringLiteral("ok")) << "only a scan of the program root ends on the samples page";
}

// An empty answer and an all-blank answer both open the dialog. Neither shows, resets or runs the
// scan window.
TEST_F(ScanChoiceTest, ACustomScanCancelledOrAnsweredWithBlanksDoesNothing) {
    frmindex& window = load();
    frmscan& scan = window.ventanas().scan();
    const QString startCaption = scan.lbl_inicio->text();
    for (const QString& answer : {QString(), QStringLiteral("   ")}) {
        desktop.answerFolder(answer);
        window.escaner_lbl_perzonalizado_Click();
    }
    EXPECT_EQ(desktop.folderDialogs().size(), 2u);
    EXPECT_FALSE(scan.isVisible());
    EXPECT_EQ(scan.lbl_inicio->text(), startCaption) << "the scan window was not reset";
    EXPECT_TRUE(desktop.modalShows().isEmpty());
}

// The boot check follows the open entry of the root's autorun.inf. The reported path joins the
// root and the entry with a doubled backslash, and the info text ends with the threat's name.
TEST_F(ScanChoiceTest, TheBootCheckAnalysesTheProgramRootsAutorun) {
    drive.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nopen=eicar.com\r\n");
    drive.write(QStringLiteral("eicar.com"), eicar());
    frmindex& window = load();
    ignoreNextThreat();

    window.escaner_lbl_arranque_Click();

    EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\\\eicar.com")});
    EXPECT_TRUE(contexto.panel->peligro_lbl_info->text().endsWith(QStringLiteral("Eicar Test File")));
}

// The window is closed from inside the first modal show. Although there are two infected files,
// only one panel show is recorded, the program is marked ended and both windows end up hidden.
TEST_F(ScanChoiceTest, ClosingTheWindowDuringAScanEndsTheProgramWithoutAnEndPage) {
    drive.write(QStringLiteral("a.com"), eicar());
    drive.write(QStringLiteral("Sub/b.com"), eicar());
    frmindex& window = load();
    desktop.onModal([&window](QWidget*) { window.close(); });

    window.escaner_lbl_completo_Click();

    EXPECT_TRUE(desktop.programEnded());
    EXPECT_EQ(desktop.modalShows(), QStringList{QStringLiteral("frmpanel")});
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.ventanas().scan().isVisible());
}

} // namespace
} // namespace qv::test
