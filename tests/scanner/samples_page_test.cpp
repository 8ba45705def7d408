// The samples page on a program in the root of a temporary device E:, with
// the dialogs answered by the scripted desktop.
#include "scanner/samples_page.h"

#include "components/maker_site.h"
#include "components/mod_cd_box.h"
#include "detection/firmas.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "scan/contexto.h"
#include "scan/sample_page.h"
#include "scanner/frmindex.h"
#include "tests/scanner/frmindex_fixture.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

namespace qv {
namespace {

// The label's text before any pick. A refused pick leaves it in place.
const QString kPlaceholder = QStringLiteral("Seleccione un archivo");
// The EICAR test string. The cases expect the signature table to name it Eicar Test File.
const QByteArray kEicar = R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)";

class SamplesPageTest : public ::testing::Test {
protected:
    SamplesPageTest() {
        contexto_.desktop = &desktop_;
        contexto_.app_path = drive_.root();
        contexto_.app_exename = QStringLiteral("quorvex");
        // Slot 15 is the prefix of the threat box's text, which the expected box texts begin with.
        contexto_.mensajes[15] = QStringLiteral("Ya existe en la base de datos: ");
        drive_.write("quorvex.exe", "the running scanner");
        label_.setText(kPlaceholder);
    }

    test::TempDrive drive_{'E'};
    ScriptedDesktop desktop_;
    Contexto contexto_;
    QWidget window_;
    QLabel label_{&window_};
    int switches_ = 0;
    // The callback counts switches to the samples page. Picking must never cause one.
    SamplesPage page_{contexto_, &label_, &window_, [this] { ++switches_; }};
};

// Each case resets the label and scripts one dialog answer. The picked path is shown unless the
// pick is cancelled, is the running program itself, or matches a signature.
TEST_F(SamplesPageTest, PickingAFile) {
    drive_.write("empty.exe", "");
    // These two sizes straddle the size limit the case names speak of. Both files are still shown.
    drive_.write("short.exe", QByteArray(174079, 'a'));
    drive_.write("long.exe", QByteArray(174080, 'a'));
    drive_.write("unknown.exe", "some program nobody knows");
    drive_.write("eicar.com", kEicar);
    // Any 64 bytes digest as empty input, which the table names.
    drive_.write("block.vbs", QByteArray(64, 'b'));
    // What the name rules and the recycle-bin rule would judge a threat.
    drive_.write("autorun.exe", QByteArray(30000, 'a'));
    drive_.write("screen.scr", QByteArray(77825, 'a'));
    drive_.write("recycler\\x.exe", "in a recycle bin");
    // 3 characters for "E:\", 248 x's and 4 for ".exe" make 255, as the assert checks.
    const QString longestPath = "E:\\" + QString(248, 'x') + ".exe";
    ASSERT_EQ(longestPath.size(), 255);
    struct Case {
        const char* what;
        QString answer;
        QString shown; // the label afterwards
        QString box;   // the message box's text, empty for none
    };
    const Case cases[] = {
        {"cancel", "", kPlaceholder, ""},
        {"the running program", "E:\\quorvex.exe", kPlaceholder, ""},
        {"the running program in other letters", "e:\\QUORVEX.EXE", "e:\\QUORVEX.EXE", ""},
        {"an empty file", "E:\\empty.exe", "E:\\empty.exe", ""},
        {"one byte below the size limit", "E:\\short.exe", "E:\\short.exe", ""},
        {"at the size limit", "E:\\long.exe", "E:\\long.exe", ""},
        {"a file the table does not know", "E:\\unknown.exe", "E:\\unknown.exe", ""},
        {"a typed name of a missing file", "E:\\nowhere\\missing.exe", "E:\\nowhere\\missing.exe", ""},
        // The dialog's whole buffer: the path comes back without its closing U+0000.
        {"a path of 255 characters", longestPath, longestPath, ""},
        {"a threat", "E:\\eicar.com", kPlaceholder, "Ya existe en la base de datos: Eicar Test File"},
        {"a threat by its digest alone", "E:\\block.vbs", kPlaceholder,
         "Ya existe en la base de datos: Virus-VBS/AutoRun.S"},
        {"a name the name rules know", "E:\\autorun.exe", "E:\\autorun.exe", ""},
        {"a screensaver", "E:\\screen.scr", "E:\\screen.scr", ""},
        {"a file in a recycle bin", "E:\\recycler\\x.exe", "E:\\recycler\\x.exe", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label_.setText(kPlaceholder);
        // Boxes are counted before each case so only a box raised by that case is judged.
        const size_t boxes = desktop_.msgBoxes().size();
        desktop_.answerOpenFile(c.answer);
        page_.muestras_lbl_ruta_Click();
        EXPECT_EQ(label_.text(), c.shown);
        if (c.box.isEmpty()) {
            EXPECT_EQ(desktop_.msgBoxes().size(), boxes);
        } else {
            ASSERT_EQ(desktop_.msgBoxes().size(), boxes + 1);
            EXPECT_EQ(desktop_.msgBoxes().back().text, c.box);
            EXPECT_EQ(desktop_.msgBoxes().back().style, MsgBoxCritical);
        }
    }
    // Picking never switches pages, whatever the outcome.
    EXPECT_EQ(switches_, 0);
    // Every case opened exactly one dialog, so each scripted answer has been consumed.
    EXPECT_TRUE(desktop_.scriptUsedUp());
}

TEST_F(SamplesPageTest, TheDialogStartsInTheOwnFolderWithTheFileTypes) {
    desktop_.answerOpenFile("");
    page_.muestras_lbl_ruta_Click();
    ASSERT_EQ(desktop_.openFileDialogs().size(), 1u);
    const OpenFileRequest& request = desktop_.openFileDialogs()[0];
    EXPECT_EQ(request.title, "Seleccione archivo");
    EXPECT_EQ(request.initialFolder, "E:\\");
    // The dialog is owned by the window passed to the page at construction.
    EXPECT_EQ(request.owner, &window_);
    EXPECT_EQ(request.filter,
              modCDBox::BuildFilter("Todos los archivos$*%Ejecutables$exe%Aplicacion de Ms-DOS$com%"
                                    "Batch$bat%VB Scrip$vbs"));
}

// A refused pick does not overwrite the path picked earlier.
TEST_F(SamplesPageTest, AThreatLeavesTheEarlierPickShown) {
    drive_.write("unknown.exe", "some program nobody knows");
    drive_.write("eicar.com", kEicar);
    desktop_.answerOpenFile("E:\\unknown.exe");
    page_.muestras_lbl_ruta_Click();
    desktop_.answerOpenFile("E:\\eicar.com");
    page_.muestras_lbl_ruta_Click();
    EXPECT_EQ(label_.text(), "E:\\unknown.exe");
}

// With a program folder given without a trailing backslash, the exact path is still recognised as
// the running program. A differently cased folder name is not.
TEST_F(SamplesPageTest, ProgramOutsideADriveRootStillKnowsItsOwnFile) {
    drive_.write("Apps\\quorvex.exe", "the running scanner");
    contexto_.app_path = QStringLiteral("E:\\Apps");
    desktop_.answerOpenFile("E:\\Apps\\quorvex.exe");
    page_.muestras_lbl_ruta_Click();
    EXPECT_EQ(label_.text(), kPlaceholder);
    desktop_.answerOpenFile("E:\\apps\\quorvex.exe");
    page_.muestras_lbl_ruta_Click();
    EXPECT_EQ(label_.text(), "E:\\apps\\quorvex.exe");
}

// Sending before any pick passes the placeholder as the file. The second send carries the picked
// path.
TEST_F(SamplesPageTest, SendOpensTheSamplePageWithWhatTheLabelHolds) {
    page_.muestras_cmd_enviar_Click();
    drive_.write("unknown.exe", "some program nobody knows");
    desktop_.answerOpenFile("E:\\unknown.exe");
    page_.muestras_lbl_ruta_Click();
    page_.muestras_cmd_enviar_Click();
    ASSERT_EQ(desktop_.shellOpens().size(), 2);
    // Before any pick the placeholder travels as the file.
    EXPECT_EQ(desktop_.shellOpens()[0], samplePageAddress(kPlaceholder));
    EXPECT_EQ(desktop_.shellOpens()[1], samplePageAddress("E:\\unknown.exe"));
    EXPECT_TRUE(
        desktop_.shellOpens()[1].startsWith(QString(sitio::kProducto) + "/threatcenter.php?version=0447"));
}

// Hovering sets the tooltip to the label's whole text, however long.
TEST_F(SamplesPageTest, TheTooltipShowsTheWholePath) {
    const QString longPath = "E:\\" + QString("very long folder name\\").repeated(8) + "sample.exe";
    label_.setText(longPath);
    page_.muestras_lbl_ruta_MouseMove();
    EXPECT_EQ(label_.toolTip(), longPath);
}

// Offering a path sets the label and switches to the page exactly once.
TEST_F(SamplesPageTest, OfferingAPathShowsItAndSwitchesToThePage) {
    page_.offer("E:\\\\Cuarentena\\x.quorvexvirus");
    EXPECT_EQ(label_.text(), "E:\\\\Cuarentena\\x.quorvexvirus");
    EXPECT_EQ(switches_, 1);
}

} // namespace
} // namespace qv

namespace qv::test {
namespace {

// The same page in the real main window, driven by real mouse input.
class SamplesPageInWindowTest : public FrmindexFixture {};

TEST_F(SamplesPageInWindowTest, ClickingThePathLabelPicksAFileAndHoveringShowsItWhole) {
    drive.write(QStringLiteral("unknown.exe"), "some program nobody knows");
    frmindex& window = load();
    window.lbl_menu_muestras_Click();
    ASSERT_TRUE(window.muestras->isVisible());
    // The placeholder comes from the real window's own text, so only its presence is checked.
    const QString placeholder = window.muestras_lbl_ruta->text();
    EXPECT_FALSE(placeholder.isEmpty());

    desktop.answerOpenFile(QStringLiteral("E:\\unknown.exe"));
    // A real mouse click on the label opens the dialog, whose scripted answer then fills the
    // label.
    QTest::mouseClick(window.muestras_lbl_ruta, Qt::LeftButton);
    EXPECT_EQ(window.muestras_lbl_ruta->text(), "E:\\unknown.exe");
    QTest::mouseMove(window.muestras_lbl_ruta, QPoint(5, 5));
    EXPECT_EQ(window.muestras_lbl_ruta->toolTip(), "E:\\unknown.exe");

    window.muestras_cmd_enviar->click();
    ASSERT_EQ(desktop.shellOpens().size(), 1);
    EXPECT_EQ(desktop.shellOpens()[0], samplePageAddress("E:\\unknown.exe"));
}

} // namespace
} // namespace qv::test
