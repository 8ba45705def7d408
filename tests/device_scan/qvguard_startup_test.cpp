// qvguard's start-up: the guardian's hand-over file, the one-shot device check
// with its whole-device question, the caption, and the missing tray watch.
#include "tests/device_scan/qvguard_fixture.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/system_tray.h"
#include "scan/frmscan.h"
#include "scanner/idioma.h"
#include "tests/scan/capped_autorun.h"
#include "tests/support/wait_until.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace qv::test {
namespace {

// The bytes written to estado.ini and the root expected in carpeta_programa.
struct HandOverCase {
    const char* name;
    QByteArray content;
    QString root;
};

// Lets gtest name each case by its name field.
void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class HandOverTest : public QvguardFixture, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheFirstLineBecomesTheProgramRootUnchangedAndTheFileGoes) {
    handOver(GetParam().content);
    frmindex& window = load();

    // The first line is taken as it stands: no trimming, no change of case, and the trailing
    // backslash stays.
    EXPECT_EQ(contexto.carpeta_programa, GetParam().root);
    // Once read, the hand-over file is deleted.
    EXPECT_FALSE(ownExists(QStringLiteral("estado.ini")));
    // The device check is armed for 500 ms after load, not run during it.
    EXPECT_TRUE(window.wardsweep->isActive());
    EXPECT_EQ(window.wardsweep->interval(), 500);
    EXPECT_TRUE(window.escaner_lbl_arranque->isEnabled());
    EXPECT_TRUE(window.escaner_lbl_completo->isEnabled());
}

// A lone CR ends the first line as CRLF does, a file with no line end still gives its one line,
// and whatever follows the first line is ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, HandOverTest,
    ::testing::Values(HandOverCase{"crlf", "E:\\\r\n", QStringLiteral("E:\\")},
                      HandOverCase{"no_line_end", "E:\\", QStringLiteral("E:\\")},
                      HandOverCase{"cr_ends_the_line", "E:\\\rF:\\\r\n", QStringLiteral("E:\\")},
                      HandOverCase{"second_line_ignored", "F:\\\r\nE:\\\r\n", QStringLiteral("F:\\")},
                      HandOverCase{"blanks_kept", " e:\\ \r\n", QStringLiteral(" e:\\ ")}),
    [](const auto& info) { return std::string(info.param.name); });

// nullopt means no estado.ini is written at all; a value, even an empty one, is written as the
// file.
struct NoHandOverCase {
    const char* name;
    std::optional<QByteArray> content;
};

void PrintTo(const NoHandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class NoHandOverTest : public QvguardFixture, public ::testing::WithParamInterface<NoHandOverCase> {};

TEST_P(NoHandOverTest, TheDeviceChoicesAreDisabledAndNoCheckRuns) {
    // An autorun.inf pointing at eicar.com, which would be reported if any check ran.
    device.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nopen=eicar.com\r\n");
    device.write(QStringLiteral("eicar.com"), eicar());
    if (GetParam().content) {
        handOver(*GetParam().content);
    }
    frmindex& window = load();

    // Every case leaves carpeta_programa empty, and a hand-over file that was there is still
    // deleted.
    EXPECT_TRUE(contexto.carpeta_programa.isEmpty());
    EXPECT_FALSE(ownExists(QStringLiteral("estado.ini")));
    EXPECT_FALSE(window.wardsweep->isActive());
    // Each device choice must be disabled, greyed relative to its active colour, still visible,
    // and inert when clicked.
    for (ClickLabel* choice : {window.escaner_lbl_arranque, window.escaner_lbl_completo}) {
        EXPECT_FALSE(choice->isEnabled());
        EXPECT_NE(choice->palette().color(QPalette::Disabled, QPalette::WindowText),
                  choice->palette().color(QPalette::Active, QPalette::WindowText))
            << "a disabled choice is greyed";
        EXPECT_TRUE(choice->isVisibleTo(&window));
        QTest::mouseClick(choice, Qt::LeftButton);
    }
    // Lets anything the clicks may have queued run before the timer is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.wardsweep->isActive()) << "no check waits for its timer";

    // No message, no modal page and no scan window appear, while the custom scan stays enabled.
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_TRUE(desktop.modalShows().isEmpty());
    EXPECT_FALSE(window.ventanas().scan().isVisible());
    EXPECT_TRUE(window.escaner_lbl_perzonalizado->isEnabled());
}

// An empty first line counts as no hand-over, even when the next line names E:\.
INSTANTIATE_TEST_SUITE_P(Files, NoHandOverTest,
                         ::testing::Values(NoHandOverCase{"missing", std::nullopt},
                                           NoHandOverCase{"empty", QByteArray()},
                                           NoHandOverCase{"empty_first_line", "\r\nE:\\\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeviceCheckTest : public QvguardFixture {};

TEST_F(DeviceCheckTest, HalfASecondAfterLoadTheDriveIsCheckedOnceAndNoEndsIt) {
    device.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nopen=eicar.com\r\n");
    device.write(QStringLiteral("eicar.com"), eicar());
    handOver("E:\\\r\n");
    // Scripted in the order they appear: the threat page is ignored, then the whole-device
    // question is answered No.
    ignoreNextThreat();
    desktop.answerMsgBox(MsgBoxNo);
    frmindex& window = load();
    // load returns before the timer's tick, so nothing has been asked yet.
    EXPECT_TRUE(desktop.msgBoxes().empty()) << "the check waits for its timer";

    // The check runs inside the timer's tick, which stops the timer: once the
    // tick has returned, no second check can come.
    ASSERT_TRUE(waitUntil([&] { return !desktop.msgBoxes().empty(); }, 5000));

    // The threat page shows the path with two backslashes after the drive letter.
    EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\\\eicar.com")});
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Would you like to analyze this device by full?"));
    // Checks the question's text and the style value the scripted desktop recorded for it.
    EXPECT_EQ(int(desktop.msgBoxes()[0].style), 36);
    // The tick stops its own timer, so the check runs only once.
    EXPECT_FALSE(window.wardsweep->isActive());
    // Answering No leaves the scan window hidden; the root and both device choices stay as the
    // hand-over set them.
    EXPECT_FALSE(window.ventanas().scan().isVisible());
    EXPECT_EQ(contexto.carpeta_programa, QStringLiteral("E:\\"));
    EXPECT_TRUE(window.escaner_lbl_arranque->isEnabled());
    EXPECT_TRUE(window.escaner_lbl_completo->isEnabled());
    // Every scripted page and answer was consumed, and no extra one was shown.
    EXPECT_TRUE(desktop.scriptUsedUp());
}

// The eicar file lies in Sub with no autorun.inf, so only the full scan can find it.
TEST_F(DeviceCheckTest, YesScansTheWholeDriveFromItsRoot) {
    device.write(QStringLiteral("Sub/eicar.com"), eicar());
    handOver("E:\\\r\n");
    frmindex& window = load();
    // The timer is stopped so that the click below drives the boot check instead of the tick.
    window.wardsweep->stop();
    // Pages are scripted in the order they appear: the boot check's end page, the full scan's
    // threat page, then its end page; the single Yes answers the question asked between the two
    // scans.
    closeEndPage();     // the boot check: no autorun.inf
    ignoreNextThreat(); // the full scan
    closeEndPage();
    desktop.answerMsgBox(MsgBoxYes);

    window.escaner_lbl_arranque_Click();

    EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\Sub\\eicar.com")});
    EXPECT_EQ(endPages, (QStringList{QStringLiteral("ok"), QStringLiteral("ok")}));
    // After Yes the scan window stays shown.
    EXPECT_TRUE(window.ventanas().scan().isVisible());
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    // The question's text is mensajes[17] in the language that is loaded.
    EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[17]);
    EXPECT_TRUE(desktop.scriptUsedUp());
}

// Each click on the boot check shows the autorun threat again and asks the question again; two
// clicks give two of each.
TEST_F(DeviceCheckTest, AClickOnTheBootCheckRepeatsTheCheckAndTheQuestion) {
    device.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nopen=eicar.com\r\n");
    device.write(QStringLiteral("eicar.com"), eicar());
    handOver("E:\\\r\n");
    frmindex& window = load();
    window.wardsweep->stop();
    for (int click = 0; click < 2; ++click) {
        ignoreNextThreat();
        desktop.answerMsgBox(MsgBoxNo);
        QTest::mouseClick(window.escaner_lbl_arranque, Qt::LeftButton);
    }
    EXPECT_EQ(shownThreats.size(), 2);
    EXPECT_EQ(desktop.msgBoxes().size(), 2u);
    EXPECT_FALSE(window.ventanas().scan().isVisible());
}

TEST_F(DeviceCheckTest, TheSignatureAgeWarningComesBeforeTheHandOverIsRead) {
    // A later day than the fixture's, which makes the signatures old enough to warn about.
    setToday("2010-03-01 10:00:00");
    // quorvex.ini picks Spanish, so the message texts below are the Spanish ones.
    writeOwn(QStringLiteral("quorvex.ini"), "spanish\r\n");
    handOver("E:\\\r\n");
    bool handOverStillThere = false;
    // The callback runs while the warning is on show and records whether estado.ini is still there
    // at that moment.
    desktop.answerMsgBox(MsgBoxOk, [&] { handOverStillThere = ownExists(QStringLiteral("estado.ini")); });

    load();

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    // The only message is the age warning, mensajes[16]; no device check question, since wardsweep
    // has not ticked.
    EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[16]);
    EXPECT_EQ(contexto.mensajes[17], QStringLiteral("¿Desea analizar este disposito en su totalidad?"));
    // The hand-over was still present during the warning, yet it is read and deleted by the end of
    // load.
    EXPECT_TRUE(handOverStillThere);
    EXPECT_FALSE(ownExists(QStringLiteral("estado.ini")));
    EXPECT_EQ(contexto.carpeta_programa, QStringLiteral("E:\\"));
    // After load the language file carries the Hidden and System attributes.
    EXPECT_EQ(sys::getAttributes(ownPath("quorvex.ini")), sys::Hidden | sys::System);
}

// Parameterised over the autorun.inf files that cappedAutoruns() builds around the read cap.
class CappedDeviceCheckTest : public QvguardFixture, public ::testing::WithParamInterface<CappedAutorun> {};

// The device check reads the drive's autorun.inf as the boot check does: a line
// that begins before the cap is read whole, wherever the cap falls in it; past
// the cap the file has ended, and a file that names no target before it gets the
// vaccine once the completion page is closed.
TEST_P(CappedDeviceCheckTest, ReadsTheLinesThatBeginWithinTheCap) {
    // A file with a threat needs one ignored threat page; every other file ends on the completion
    // page instead.
    const CappedAutorun& file = GetParam();
    writeCappedAutorun(device, file);
    handOver("E:\\\r\n");
    if (file.finding == AutorunFinding::Threat) {
        ignoreNextThreat();
    } else {
        closeEndPage();
    }
    // The whole-device question comes once the check has ended, and is answered No.
    desktop.answerMsgBox(MsgBoxNo);
    load();

    // The question is the last step of the check, so once it is seen every page has been shown.
    ASSERT_TRUE(waitUntil([&] { return !desktop.msgBoxes().empty(); }, 5000));

    EXPECT_TRUE(desktop.scriptUsedUp());
    switch (file.finding) {
    case AutorunFinding::Threat:
        EXPECT_EQ(shownThreats, QStringList{QStringLiteral("E:\\\\evil.exe")});
        // nombre_virus holds just the file name, with no path.
        EXPECT_EQ(contexto.nombre_virus, QStringLiteral("evil.exe"));
        break;
    case AutorunFinding::MissingTarget:
        EXPECT_EQ(endPages, QStringList{QStringLiteral("ok")});
        EXPECT_TRUE(contexto.ruta_virus.isEmpty()) << "no threat was on show";
        // A named target that does not exist leaves autorun.inf exactly as written.
        EXPECT_TRUE(autorunLeftAsWritten(device, file));
        break;
    case AutorunFinding::NoTarget:
        EXPECT_EQ(endPages, QStringList{QStringLiteral("ok")});
        EXPECT_TRUE(contexto.ruta_virus.isEmpty()) << "no threat was on show";
        // A file naming no target before the cap is replaced by the vaccine bytes.
        EXPECT_EQ(device.read(QStringLiteral("autorun.inf")), vaccineBytes());
        break;
    }
}

// Each case is named by cappedAutorunName.
INSTANTIATE_TEST_SUITE_P(Files, CappedDeviceCheckTest, ::testing::ValuesIn(cappedAutoruns()),
                         cappedAutorunName);

class WindowTest : public QvguardFixture {};

TEST_F(WindowTest, TheCaptionIsTheGuardiansInEveryLanguage) {
    // Each language key is written to quorvex.ini and a fresh window is loaded; assigning ventana
    // in load destroys the previous window.
    for (const char* key : kLanguageKeys) {
        SCOPED_TRACE(key);
        writeOwn(QStringLiteral("quorvex.ini"), QByteArray(key) + "\r\n");
        frmindex& window = load();
        // The caption stays the guardian's whatever the language.
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvex Antivirus - [Guardian]"));
        EXPECT_FALSE(contexto.mensajes[17].isEmpty());
        EXPECT_FALSE(window.escaner_lbl_wardsweep->isVisibleTo(&window));
        // Forty-seven dashes are the label's text before Form_Load; the language must replace them
        // even though the label is hidden.
        EXPECT_NE(window.escaner_lbl_wardsweep->text(), QString(47, QLatin1Char('-')))
            << "the language still gives the unseen choice its caption";
    }
}

TEST_F(WindowTest, TheWatchChoiceHasNoIconBesideIt) {
    frmindex& window = load();
    // The stop-watch label was never created: the member is null and no child widget carries its
    // object name.
    EXPECT_EQ(window.escaner_lbl_wardstop, nullptr);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("escaner_lbl_wardstop")), nullptr);
    // The icons beside the three other choices are all shown.
    for (QLabel* icon :
         {window.escaner_imgarranque, window.escaner_imgcompleto, window.escaner_imgpersonalizado}) {
        EXPECT_TRUE(icon->isVisibleTo(&window)) << icon->objectName().toStdString();
    }
}

TEST_F(WindowTest, TheHiddenWatchChoiceKeepsARowOfDashesAndDoesNothing) {
    // The window is built without load so the label's text can be read before Form_Load runs.
    ventana = std::make_unique<frmindex>(contexto, variante);
    EXPECT_EQ(ventana->escaner_lbl_wardsweep->text(), QString(47, QLatin1Char('-')));
    ventana->Form_Load();
    ventana->show();
    // Emitting clicked on the hidden label starts no watch and puts no icon in the tray.
    emit ventana->escaner_lbl_wardsweep->clicked();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ventana->vigilancia().activa());
    EXPECT_FALSE(desktop.tray().hasIcon());
}

TEST_F(WindowTest, MinimisingOnlyMinimises) {
    handOver("E:\\\r\n");
    frmindex& window = load();
    window.wardsweep->stop();

    // Minimising leaves the window visible and minimised, starts no watch and adds no tray icon.
    window.showMinimized();
    QCoreApplication::processEvents();

    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.vigilancia().activa());
    EXPECT_FALSE(desktop.tray().hasIcon());
}

TEST_F(WindowTest, AMouseMoveOverTheWindowOnlyRemovesTheMenuUnderline) {
    frmindex& window = load();
    // Hovering the quarantine menu item underlines it; this is the state the window move has to
    // clear.
    window.lbl_menu_MouseMove(window.lbl_menu_cuarentena);
    ASSERT_TRUE(window.lbl_menu_cuarentena->font().underline());

    window.Form_MouseMove(7695.0f); // what a tray notice would send in quorvex

    EXPECT_FALSE(window.lbl_menu_cuarentena->font().underline());
    // The move neither hides the window nor puts an icon in the tray.
    EXPECT_FALSE(window.isHidden());
    EXPECT_FALSE(desktop.tray().hasIcon());
}

} // namespace
} // namespace qv::test
