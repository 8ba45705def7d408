// The WARDSWEEP tray watch: its start by the choice or by minimising, its end
// by a press on the tray icon, and what a tick does with root\autorun.inf.
#include "tests/scanner/frmindex_fixture.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/system_tray.h"
#include "platform/system/paths.h"
#include "scan/frmpanel.h"
#include "scanner/vigilancia.h"
#include "tests/scan/capped_autorun.h"
#include "tests/support/wait_until.h"

#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <string>

namespace qv::test {
namespace {

// Joins two literals into the bytes of the standard antivirus test file, which the signature table
// reports as "Eicar Test File" in the known-target tests.
QByteArray eicar() {
    return QByteArray(R"(X5O!P%@AP[4\PZX54(P^)7CC)7})") +
           QByteArray("$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*");
}

// Reads the fixed field as Latin-1 up to its first NUL, so only the text written into the tray
// record is compared, not the rest of its 128 bytes.
QString fixedText(const std::array<char, 128>& field) {
    return QString::fromLatin1(field.data());
}

class WatchTest : public FrmindexFixture {
protected:
    // Writes the language file before any test loads the window, so every window in these tests
    // starts with the messages that file selects.
    WatchTest() { writeLanguageFile("english\r\n"); }

    // Attributes of autorun.inf in the drive's root, compared as plain integers or as sums of sys
    // flags.
    std::optional<int> autorunAttributes() const { return sys::getAttributes("E:\\autorun.inf"); }

    // The threat page: remembers the threat text and ignores the threat.
    void ignoreNextThreat(const std::function<void()>& whileShown = {}) {
        // Each call adds one handler for one modal show. A test calls it once for each threat page
        // it expects. The handler runs the optional hook while the page is still up (the
        // nested-tick tests rely on this), records the label text, and then presses Ignore, which
        // ends the modal.
        desktop.onModal([this, whileShown](QWidget*) {
            EXPECT_TRUE(contexto.panel->peligro->isVisible());
            if (whileShown) {
                whileShown();
            }
            shownTexts << contexto.panel->peligro_lbl_info->text();
            contexto.panel->peligro_cmd_ignorar->click();
        });
    }

    // Label texts in the order the pages were shown. Each text is recorded after the hook has run,
    // so it holds whatever a nested tick wrote.
    QStringList shownTexts;
};

// A click on the choice starts the timer at 5000 ms and hides the window. It also sends the tray a
// Modify request carrying the tip, the balloon title and message 9 as balloon text.
TEST_F(WatchTest, TheChoiceStartsTheWatchInTheTray) {
    frmindex& window = load();

    emit window.escaner_lbl_wardsweep->clicked();

    EXPECT_TRUE(window.vigilancia().activa());
    EXPECT_TRUE(window.wardsweep->isActive());
    EXPECT_EQ(window.wardsweep->interval(), 5000);
    EXPECT_FALSE(window.isVisible());
    SystemTray& tray = desktop.tray();
    EXPECT_TRUE(tray.hasIcon());
    ASSERT_TRUE(tray.lastRequest().has_value());
    const TrayIconRecord& record = tray.lastRequest()->record;
    EXPECT_EQ(tray.lastRequest()->message, SystemTray::Modify);
    EXPECT_EQ(fixedText(record.tip), QStringLiteral("Quorvex Antivirus - WARDSWEEP"));
    EXPECT_EQ(QString::fromLatin1(record.balloonTitle.data()),
              QStringLiteral("Quorvex Antvirus - WARDSWEEP"));
    EXPECT_EQ(QString::fromLatin1(record.balloonText.data()), contexto.mensajes[9]);
    EXPECT_EQ(record.balloonIconFlags, 4u);
}

// The watch starts on an event that follows the minimise, not inside showMinimized, so the test
// polls until it is active.
TEST_F(WatchTest, MinimisingStartsTheWatch) {
    frmindex& window = load();

    window.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return window.vigilancia().activa(); }));

    EXPECT_TRUE(window.vigilancia().activa());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(desktop.tray().hasIcon());
}

// The real notification area, which the offscreen platform does not have, as
// many Linux desktops do not: the icon is refused, so the window stays where
// the user can reach it and end the program, and the watch runs all the same.
class WatchWithoutTrayTest : public WatchTest {
protected:
    // The pointer must be swapped before load(), so that the window is built against the desktop
    // whose tray area refuses the icon.
    WatchWithoutTrayTest() { contexto.desktop = &desktopWithoutTray; }

    // As a member, it is constructed before the constructor body runs, so the pointer taken there
    // refers to a live object.
    ScriptedDesktop desktopWithoutTray{SystemTray::Area::desktop};
};

TEST_F(WatchWithoutTrayTest, TheChoiceStartsTheWatchAndLeavesTheWindowOnShow) {
    frmindex& window = load();

    emit window.escaner_lbl_wardsweep->clicked();

    EXPECT_TRUE(window.vigilancia().activa());
    EXPECT_TRUE(window.wardsweep->isActive());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(desktopWithoutTray.tray().hasIcon());
}

TEST_F(WatchWithoutTrayTest, MinimisingLeavesTheWindowMinimisedOnTheTaskBar) {
    frmindex& window = load();

    window.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return window.vigilancia().activa(); }));

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(desktopWithoutTray.tray().hasIcon());
}

// A file with a section but no open line is vaccinated by a tick even though no tray icon exists,
// and the window stays shown.
TEST_F(WatchWithoutTrayTest, TheWatchStillChecksTheDevice) {
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\n");
    frmindex& window = load();
    emit window.escaner_lbl_wardsweep->clicked();

    window.vigilancia().tick();

    EXPECT_EQ(drive.read(QStringLiteral("autorun.inf")), vaccineBytes());
    EXPECT_TRUE(window.isVisible());
}

struct NoticeCase {
    const char* name;
    TrayNotice notice;
    bool ends;
};

// Gives gtest the case's name to print, in place of the struct's raw bytes.
void PrintTo(const NoticeCase& c, std::ostream* out) {
    *out << c.name;
}

class TrayNoticeTest : public WatchTest, public ::testing::WithParamInterface<NoticeCase> {};

// The slot is called directly here, not through the clicked signal. A press that ends the watch
// shows the window again and removes the icon. Up and double notices leave all three as they were.
TEST_P(TrayNoticeTest, OnlyAPressOnTheIconEndsTheWatch) {
    frmindex& window = load();
    window.escaner_lbl_wardsweep_Click();

    desktop.tray().deliverNotice(GetParam().notice);

    EXPECT_EQ(window.vigilancia().activa(), !GetParam().ends);
    EXPECT_EQ(window.isVisible(), GetParam().ends);
    EXPECT_EQ(desktop.tray().hasIcon(), !GetParam().ends);
    if (GetParam().ends) {
        EXPECT_FALSE(window.isMinimized());
    }
}

INSTANTIATE_TEST_SUITE_P(Notices, TrayNoticeTest,
                         ::testing::Values(NoticeCase{"LeftDown", TrayLeftDown, true},
                                           NoticeCase{"RightDown", TrayRightDown, true},
                                           NoticeCase{"LeftUp", TrayLeftUp, false},
                                           NoticeCase{"RightUp", TrayRightUp, false},
                                           NoticeCase{"LeftDouble", TrayLeftDouble, false}),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) {
                             return std::string(info.param.name);
                         });

// A watch started by minimising is ended by a press, and the window comes back in its normal
// state, not minimised.
TEST_F(WatchTest, AMinimisedWatchComesBackNormal) {
    frmindex& window = load();
    window.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return window.vigilancia().activa(); }));
    desktop.tray().deliverNotice(TrayLeftDown);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

// With no autorun.inf, ticks create no file and show no page.
TEST_F(WatchTest, WithoutAutorunTicksChangeNothing) {
    frmindex& window = load();
    window.vigilancia().tick();
    window.vigilancia().tick();
    EXPECT_FALSE(drive.exists(QStringLiteral("autorun.inf")));
    EXPECT_TRUE(desktop.modalShows().isEmpty());
}

// A folder named autorun.inf is only stripped of its hidden and system attributes, on the first
// tick. The second tick leaves the value unchanged, and neither tick opens a page.
TEST_F(WatchTest, AFolderNamedAutorunLosesItsAttributesOnceAndIsLeftAlone) {
    drive.makeFolder(QStringLiteral("autorun.inf"));
    sys::setAttributes("E:\\autorun.inf", sys::Hidden | sys::System);
    ASSERT_EQ(autorunAttributes(), 22);
    frmindex& window = load();

    window.vigilancia().tick();
    EXPECT_EQ(autorunAttributes(), 16);
    window.vigilancia().tick();
    EXPECT_EQ(autorunAttributes(), 16);
    EXPECT_TRUE(desktop.modalShows().isEmpty());
}

TEST_F(WatchTest, AnAutorunWithoutOpenLineIsVaccinatedAtEveryTick) {
    drive.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nicon=quorvex.ico\r\n");
    frmindex& window = load();

    window.vigilancia().tick();
    EXPECT_EQ(drive.read(QStringLiteral("autorun.inf")), vaccineBytes());
    EXPECT_EQ(autorunAttributes(), sys::ReadOnly | sys::Hidden | sys::System);

    // The vaccine has no open line either, and its read-only attribute does not
    // protect it: the next tick deletes it and writes a new file. A second name
    // for the old file tells the new one from the old.
    std::filesystem::create_hard_link(drive.hostPath(QStringLiteral("autorun.inf")),
                                      drive.hostPath(QStringLiteral("old-vaccine")));
    window.vigilancia().tick();
    // A link count of one shows that autorun.inf is a new file. The old one survives only under
    // its second name.
    EXPECT_EQ(std::filesystem::hard_link_count(drive.hostPath(QStringLiteral("autorun.inf"))), 1u);
    EXPECT_EQ(drive.read(QStringLiteral("autorun.inf")), vaccineBytes());
    EXPECT_EQ(autorunAttributes(), sys::ReadOnly | sys::Hidden | sys::System);

    // A vaccine someone changed is written anew as well.
    sys::setAttributes("E:\\autorun.inf", sys::Normal);
    // Read-only is cleared just before this write so the test can change the file. The appended
    // line makes its bytes differ from the vaccine.
    drive.write(QStringLiteral("autorun.inf"), vaccineBytes() + "; changed\r\n");
    window.vigilancia().tick();
    EXPECT_EQ(drive.read(QStringLiteral("autorun.inf")), vaccineBytes());
    EXPECT_EQ(autorunAttributes(), sys::ReadOnly | sys::Hidden | sys::System);
    EXPECT_TRUE(desktop.modalShows().isEmpty());
}

class CappedWatchTest : public WatchTest, public ::testing::WithParamInterface<CappedAutorun> {};

// A tick reads autorun.inf as the boot check does: a line that begins before
// the cap is read whole, wherever the cap falls in it; past the cap the file has
// ended, and a file that names no target before it is vaccinated without a page.
TEST_P(CappedWatchTest, ReadsTheLinesThatBeginWithinTheCap) {
    const CappedAutorun& file = GetParam();
    writeCappedAutorun(drive, file);
    frmindex& window = load();
    // Only a threat finding queues a handler, so scriptUsedUp checks both that a threat's page was
    // shown and that no other modal was scripted.
    if (file.finding == AutorunFinding::Threat) {
        ignoreNextThreat();
    }

    window.vigilancia().tick();

    EXPECT_TRUE(desktop.scriptUsedUp());
    switch (file.finding) {
    case AutorunFinding::Threat:
        EXPECT_EQ(shownTexts.size(), 1);
        // The path keeps the doubled backslash after the drive, as the threat text does.
        EXPECT_EQ(contexto.ruta_virus, QStringLiteral("E:\\\\evil.exe"));
        EXPECT_EQ(contexto.nombre_virus, QStringLiteral("evil.exe"));
        break;
    case AutorunFinding::MissingTarget:
        EXPECT_TRUE(desktop.modalShows().isEmpty());
        // A target that is named but absent leaves the file as the shared helper reports it was
        // written.
        EXPECT_TRUE(autorunLeftAsWritten(drive, file));
        break;
    case AutorunFinding::NoTarget:
        EXPECT_TRUE(desktop.modalShows().isEmpty());
        EXPECT_EQ(drive.read(QStringLiteral("autorun.inf")), vaccineBytes());
        break;
    }
}

// The cases and their test names come from the shared capped-autorun helpers, which the boot
// check's tests use as well.
INSTANTIATE_TEST_SUITE_P(Files, CappedWatchTest, ::testing::ValuesIn(cappedAutoruns()), cappedAutorunName);

// A missing target clears all three attributes to 0 but leaves the bytes as they were, and no page
// is shown.
TEST_F(WatchTest, AMissingTargetLeavesTheFileWithItsAttributesCleared) {
    drive.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nopen=gone.exe\r\n");
    sys::setAttributes("E:\\autorun.inf", sys::Hidden | sys::System | sys::ReadOnly);
    frmindex& window = load();

    window.vigilancia().tick();

    EXPECT_EQ(autorunAttributes(), 0);
    EXPECT_TRUE(desktop.modalShows().isEmpty());
    EXPECT_EQ(drive.read(QStringLiteral("autorun.inf")), QByteArray("[AutoRun]\r\nopen=gone.exe\r\n"));
}

// An open key in any letter case names the target. The page text is message 4, the path, a blank
// line, message 5 and then the verdict, joined by CRLF. After the page is ignored, autorun.inf is
// left read-only, hidden and system.
TEST_F(WatchTest, AKnownTargetIsShownWithItsSignatureVerdict) {
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nOpen=eicar.com\r\n");
    drive.write(QStringLiteral("eicar.com"), eicar());
    frmindex& window = load();
    ignoreNextThreat();

    window.vigilancia().tick();

    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTexts[0], contexto.mensajes[4] + QStringLiteral("\r\nE:\\\\eicar.com\r\n\r\n") +
                                 contexto.mensajes[5] + QStringLiteral("\r\nEicar Test File"));
    EXPECT_EQ(contexto.ruta_virus, QStringLiteral("E:\\\\eicar.com"));
    EXPECT_EQ(contexto.nombre_virus, QStringLiteral("eicar.com"));
    EXPECT_EQ(autorunAttributes(), sys::ReadOnly | sys::Hidden | sys::System);
}

// Ignore is not remembered between ticks. The second tick judges the same file again, shows the
// same text, and the target is still on the drive.
TEST_F(WatchTest, AfterIgnoreTheNextTickShowsTheSameThreatAgain) {
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=eicar.com\r\n");
    drive.write(QStringLiteral("eicar.com"), eicar());
    frmindex& window = load();
    ignoreNextThreat();
    ignoreNextThreat();

    window.vigilancia().tick();
    window.vigilancia().tick();

    ASSERT_EQ(shownTexts.size(), 2);
    EXPECT_EQ(shownTexts[0], shownTexts[1]);
    EXPECT_TRUE(drive.exists(QStringLiteral("eicar.com")));
}

// A shellopen key also names a target. The verdict comes only from the signature table, so a file
// the table lacks is shown with the unknown-threat verdict.
TEST_F(WatchTest, TheNameRulesAreNotAsked) {
    // raidhost.exe of 60000 bytes is a worm to the name rules, unknown to the table.
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nshellopen=raidhost.exe\r\n");
    drive.write(QStringLiteral("raidhost.exe"), QByteArray(60000, 'r'));
    frmindex& window = load();
    ignoreNextThreat();

    window.vigilancia().tick();

    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].endsWith(QStringLiteral("\r\nDesconocido (Nueva Amenaza)")));
}

// Digesting a folder fails with one message box reading "archivo error". The page still follows,
// naming the folder's path with the unknown verdict.
TEST_F(WatchTest, AFolderTargetFailsItsDigestAndIsShownAsUnknown) {
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=carpeta\r\n");
    drive.makeFolder(QStringLiteral("carpeta"));
    frmindex& window = load();
    ignoreNextThreat();

    window.vigilancia().tick();

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("archivo error"));
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains(QStringLiteral("E:\\\\carpeta\r\n")));
    EXPECT_TRUE(shownTexts[0].endsWith(QStringLiteral("\r\nDesconocido (Nueva Amenaza)")));
}

// The hook rewrites autorun.inf to point at otro.exe and ticks while the page is up. That nested
// tick shows no second modal; it rewrites the open page instead. So the recorded text and
// ruta_virus both name otro.exe.
TEST_F(WatchTest, ATickWhileThePanelIsUpRewritesItAndLeavesItOnShow) {
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=eicar.com\r\n");
    drive.write(QStringLiteral("eicar.com"), eicar());
    drive.write(QStringLiteral("otro.exe"), QByteArray(5000, 'o'));
    frmindex& window = load();
    ignoreNextThreat([&] {
        sys::setAttributes("E:\\autorun.inf", sys::Normal);
        drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=otro.exe\r\n");
        window.vigilancia().tick();
        EXPECT_TRUE(contexto.panel->isVisible());
    });

    window.vigilancia().tick();

    EXPECT_EQ(desktop.modalShows().size(), 1);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].contains(QStringLiteral("E:\\\\otro.exe")));
    EXPECT_EQ(contexto.ruta_virus, QStringLiteral("E:\\\\otro.exe"));
}

// The nested tick's threat is the one on show, known by the file that tick
// judged: Delete removes it, and leaves the file the first tick showed.
TEST_F(WatchTest, DeleteAfterANestedTickRemovesTheFileThatTickShows) {
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=eicar.com\r\n");
    drive.write(QStringLiteral("eicar.com"), eicar());
    drive.write(QStringLiteral("otro.exe"), QByteArray(5000, 'o'));
    frmindex& window = load();
    // Delete is pressed only after the nested tick has rewritten the page, so it acts on the
    // threat that tick found.
    desktop.onModal([&](QWidget*) {
        sys::setAttributes("E:\\autorun.inf", sys::Normal);
        drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=otro.exe\r\n");
        window.vigilancia().tick();
        contexto.panel->peligro_cmd_eliminar->click();
    });

    window.vigilancia().tick();

    // No message box means the deletion of otro.exe went through without an error being reported.
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_FALSE(drive.exists(QStringLiteral("otro.exe")));
    EXPECT_TRUE(drive.exists(QStringLiteral("eicar.com")));
}

// Two files whose names differ only in letter case. One holds the test file and the other holds
// clean bytes.
struct WatchTwins {
    const char* what;
    const char* infected;
    const char* clean;
    // What the threat page shows after the root and a backslash.
    std::string shown;
};

void PrintTo(const WatchTwins& c, std::ostream* out) {
    *out << c.what;
}

class WatchTwinsTest : public WatchTest, public ::testing::WithParamInterface<WatchTwins> {};

// The line names evil.exe; EVIL.exe beside it owns that name. Both are judged,
// and the one shown and deleted is the infected one, whichever it is.
TEST_P(WatchTwinsTest, TheInfectedTwinIsShownAndDeleted) {
    const WatchTwins& c = GetParam();
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=evil.exe\r\n");
    drive.write(QString::fromUtf8(c.infected), eicar());
    drive.write(QString::fromUtf8(c.clean), "clean");
    frmindex& window = load();
    // Presses Delete on the single expected page, after recording its text.
    desktop.onModal([this](QWidget*) {
        shownTexts << contexto.panel->peligro_lbl_info->text();
        contexto.panel->peligro_cmd_eliminar->click();
    });

    window.vigilancia().tick();

    const QString ruta = QStringLiteral("E:\\\\") + QString::fromStdString(c.shown);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTexts[0], contexto.mensajes[4] + QStringLiteral("\r\n") + ruta +
                                 QStringLiteral("\r\n\r\n") + contexto.mensajes[5] +
                                 QStringLiteral("\r\nEicar Test File"));
    // Only the infected twin is gone. The clean one still holds its bytes, so the deletion reached
    // the file that was judged, not the one the name resolves to first.
    EXPECT_FALSE(drive.exists(QString::fromUtf8(c.infected)));
    EXPECT_EQ(drive.read(QString::fromUtf8(c.clean)), QByteArray("clean"));
}

// The infected file is placed once under the name the line uses and once under the twin name, so
// both orders are covered.
INSTANTIATE_TEST_SUITE_P(
    Orders, WatchTwinsTest,
    ::testing::Values(WatchTwins{"the owner clean", "evil.exe", "EVIL.exe", sys::twinName("evil.exe")},
                      WatchTwins{"the owner infected", "EVIL.exe", "evil.exe", "evil.exe"}));

TEST_F(WatchTest, TheTimerRunsTheTicks) {
    drive.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\n");
    frmindex& window = load();
    // The interval is shortened only after the click, because the click sets it to 5000 ms. The
    // wait then passes once a timer-driven tick has written the vaccine.
    window.escaner_lbl_wardsweep_Click();
    window.wardsweep->setInterval(10);

    EXPECT_TRUE(waitUntil([&] { return drive.read(QStringLiteral("autorun.inf")) == vaccineBytes(); }));
}

} // namespace
} // namespace qv::test
