// The drive watch: which drive a poll hands over to qvguard, and how.
#include "guardian/fmrguardiantr.h"
#include "platform/system/drives.h"
#include "platform/system/launch.h"
#include "tests/guardian/guardian_fixture.h"
#include "tests/support/wait_until.h"

#include <QAction>
#include <QTimer>

namespace qv::test {
namespace {

using guardian::fmrguardiantr;

// start sets the drive table before the tray loads, so those drives make up its baseline. poll
// rewrites the table and then calls revisa_Timer directly, without waiting for the timer.
class DriveWatchTest : public GuardianFixture {
protected:
    // Loads the tray window with the drives present at start.
    fmrguardiantr& start(const std::map<char, int>& present = {}) {
        setDrives(present);
        tray_ = std::make_unique<fmrguardiantr>(contexto);
        tray_->Form_Load(QStringLiteral("English"));
        return *tray_;
    }

    // The drives change, then one poll runs.
    void poll(const std::map<char, int>& drives) {
        setDrives(drives);
        tray_->revisa_Timer();
    }

    std::unique_ptr<fmrguardiantr> tray_;
};

// A hand-over writes the drive's root, "E:\" plus CR LF, to estado.ini and starts qvguard with the
// hand-over state. Later polls with E still attached start nothing, since E is then part of the
// baseline.
TEST_F(DriveWatchTest, ARemovableDriveAttachedIsHandedOverAtTheNextPollAndOnlyOnce) {
    start();
    poll({{'E', sys::RemovableDrive}});
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("E:\\\r\n"));
    EXPECT_EQ(starts(), QStringList{handOverStart()});
    EXPECT_EQ(tray_->disco_nuevo, QStringLiteral("E:\\"));

    poll({{'E', sys::RemovableDrive}});
    poll({{'E', sys::RemovableDrive}});
    EXPECT_EQ(starts().size(), 1);
}

TEST_F(DriveWatchTest, ADriveRemovedAndAttachedAgainIsHandedOverAgain) {
    start();
    poll({{'F', sys::RemovableDrive}});
    poll({});
    // base_tipos is indexed from A at 0, so F is 5. Its removal shows there as NoSuchDrive, which
    // makes the next attach new again.
    EXPECT_EQ(tray_->base_tipos[5], sys::NoSuchDrive);
    EXPECT_EQ(starts().size(), 1);
    poll({{'F', sys::RemovableDrive}});
    EXPECT_EQ(starts(), QStringList({handOverStart(), handOverStart()}));
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("F:\\\r\n"));
}

// Only the lowest new letter is handed over per poll. The other new drive goes into the baseline
// read after the hand-over, so it is handed over only once it has been removed and attached again.
TEST_F(DriveWatchTest, OfTwoDrivesAttachedInOneIntervalOnlyTheLowerLetterIsHandedOver) {
    start();
    poll({{'G', sys::RemovableDrive}, {'E', sys::RemovableDrive}});
    EXPECT_EQ(starts().size(), 1);
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("E:\\\r\n"));
    // G went into the baseline read after the hand-over: never handed over
    // while it stays.
    poll({{'G', sys::RemovableDrive}, {'E', sys::RemovableDrive}});
    EXPECT_EQ(starts().size(), 1);
    // Until it is removed and attached again.
    poll({{'E', sys::RemovableDrive}});
    poll({{'G', sys::RemovableDrive}, {'E', sys::RemovableDrive}});
    EXPECT_EQ(starts().size(), 2);
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("G:\\\r\n"));
}

TEST_F(DriveWatchTest, DrivesThatAreNotRemovableOrLieOutsideBToUAreNeverHandedOver) {
    struct Case {
        char letter;
        int type;
    };
    const Case cases[] = {
        {'E', sys::FixedDrive},     {'E', sys::RemoteDrive},    {'E', sys::CdRomDrive},
        {'E', sys::RamDisk},        {'A', sys::RemovableDrive}, {'V', sys::RemovableDrive},
        {'Z', sys::RemovableDrive},
    };
    // Each case reloads the tray through start(), but the desktop's starts add up across cases, so
    // a start in one case fails every later case too. estado.ini is never created.
    for (const Case& c : cases) {
        start();
        poll({{c.letter, c.type}});
        poll({{c.letter, c.type}});
        EXPECT_TRUE(starts().isEmpty()) << c.letter << ' ' << c.type;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(guardianFile("estado.ini").string())));
    }
}

TEST_F(DriveWatchTest, TheLettersReadAreAToUAndAChangeToAnotherTypeKeepsBaselineOne) {
    start({{'D', sys::CdRomDrive}});
    poll({{'D', sys::FixedDrive}, {'U', sys::FixedDrive}});
    // 21 letters are read, A: to U:, at indices 0 to 20. After this poll the baseline for D, a
    // CD-ROM at start, and for U, now fixed, both read NoSuchDrive. Neither is removable, so
    // nothing is handed over.
    EXPECT_EQ(tray_->nombres_actuales.front(), QStringLiteral("A:"));
    EXPECT_EQ(tray_->nombres_actuales.back(), QStringLiteral("U:"));
    EXPECT_EQ(tray_->tipos_actuales[2], sys::FixedDrive);
    EXPECT_EQ(tray_->tipos_actuales[3], sys::FixedDrive);
    EXPECT_EQ(tray_->base_tipos[3], sys::NoSuchDrive);
    EXPECT_EQ(tray_->base_tipos[20], sys::NoSuchDrive);
    EXPECT_TRUE(starts().isEmpty());
}

TEST_F(DriveWatchTest, ARemovableDrivePresentAtStartIsNotHandedOver) {
    start({{'E', sys::RemovableDrive}});
    // E at index 4, present at load, is already in the baseline.
    EXPECT_EQ(tray_->base_tipos[4], sys::RemovableDrive);
    poll({{'E', sys::RemovableDrive}});
    EXPECT_TRUE(starts().isEmpty());
}

TEST_F(DriveWatchTest, ADriveAttachedWhileTheWatchIsOffIsHandedOverOnceItIsOnAgain) {
    fmrguardiantr& tray = start();
    EXPECT_TRUE(tray.revisa->isActive());
    EXPECT_TRUE(tray.terminar->isChecked());

    // terminar toggles the timer and its own check mark together.
    tray.terminar->trigger();
    EXPECT_FALSE(tray.revisa->isActive());
    EXPECT_FALSE(tray.terminar->isChecked());
    setDrives({{'E', sys::RemovableDrive}});
    // A stopped timer never ticks: the pending events run, and no poll with them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(starts().isEmpty());

    tray.terminar->trigger();
    EXPECT_TRUE(tray.revisa->isActive());
    EXPECT_TRUE(tray.terminar->isChecked());
    // After the watch is turned back on, only the running timer can poll, so the wait allows five
    // intervals.
    EXPECT_TRUE(waitUntil([&] { return !starts().isEmpty(); }, 5 * fmrguardiantr::kIntervaloRevisa));
    EXPECT_EQ(starts(), QStringList{handOverStart()});
}

TEST_F(DriveWatchTest, TheTimerPollsEveryTwoSeconds) {
    fmrguardiantr& tray = start();
    // No direct poll here: the real timer, at 2000 ms, must find E.
    EXPECT_EQ(tray.revisa->interval(), 2000);
    setDrives({{'E', sys::RemovableDrive}});
    EXPECT_TRUE(waitUntil([&] { return !starts().isEmpty(); }, 5 * fmrguardiantr::kIntervaloRevisa));
}

TEST_F(DriveWatchTest, ATickLetThroughByTheHandOversEventPumpingStartsNoSecondPoll) {
    fmrguardiantr& tray = start();
    bool insideHandOver = false;
    // Queued now, run by the hand-over's event pumping: by then G is attached too.
    QTimer::singleShot(0, &tray, [&] {
        insideHandOver = tray.sondeando();
        setDrives({{'E', sys::RemovableDrive}, {'G', sys::RemovableDrive}});
        tray.revisa_Timer();
    });
    poll({{'E', sys::RemovableDrive}});
    EXPECT_TRUE(insideHandOver);
    EXPECT_EQ(starts(), QStringList{handOverStart()});
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("E:\\\r\n"));
    EXPECT_FALSE(tray.sondeando());
    // G, attached during the hand-over, went into the baseline read after it.
    poll({{'E', sys::RemovableDrive}, {'G', sys::RemovableDrive}});
    EXPECT_EQ(starts().size(), 1);
}

TEST_F(DriveWatchTest, AHandOverFileThatCannotBeWrittenStillStartsQvguard) {
    start();
    // A directory at estado.ini makes the write fail. qvguard is still started, and no message box
    // appears.
    std::filesystem::create_directory(guardianFile("estado.ini"));
    poll({{'E', sys::RemovableDrive}});
    EXPECT_EQ(starts(), QStringList{handOverStart()});
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

TEST_F(DriveWatchTest, AFailingStartOfQvguardIsIgnoredAndTheWatchGoesOn) {
    start();
    // The failed start still takes E into the baseline, so the second poll hands over only F: two
    // starts in all.
    desktop.setStartResult(false);
    poll({{'E', sys::RemovableDrive}});
    poll({{'F', sys::RemovableDrive}, {'E', sys::RemovableDrive}});
    EXPECT_EQ(starts().size(), 2);
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_TRUE(tray_->revisa->isActive());
}

TEST_F(DriveWatchTest, EveryHandOverStartsAFurtherQvguardAndReplacesTheHandOverFile) {
    start();
    poll({{'E', sys::RemovableDrive}});
    // Each hand-over starts a further qvguard, and estado.ini is replaced by the latest drive, H.
    poll({{'E', sys::RemovableDrive}, {'H', sys::RemovableDrive}});
    EXPECT_EQ(starts(), QStringList({handOverStart(), handOverStart()}));
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("H:\\\r\n"));
}

TEST_F(DriveWatchTest, ASecondGuardianBesideTheFirstAlsoHandsTheDriveOver) {
    start();
    // The second tray keeps its own baseline. Both trays hand over E, and both write the same
    // content to estado.ini.
    fmrguardiantr second(contexto);
    second.Form_Load(QStringLiteral("English"));
    poll({{'E', sys::RemovableDrive}});
    second.revisa_Timer();
    EXPECT_EQ(starts(), QStringList({handOverStart(), handOverStart()}));
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("E:\\\r\n"));
}

TEST_F(DriveWatchTest, WithoutANotificationAreaTheGuardianStillWatchesAndHandsOver) {
    // The offscreen platform's own notification area: there is none.
    ScriptedDesktop noArea(SystemTray::Area::desktop);
    contexto.desktop = &noArea;
    fmrguardiantr tray(contexto);
    tray.Form_Load(QStringLiteral("English"));
    EXPECT_FALSE(noArea.tray().hasIcon());
    EXPECT_TRUE(tray.revisa->isActive());

    setDrives({{'E', sys::RemovableDrive}});
    tray.revisa_Timer();
    ASSERT_EQ(noArea.starts().size(), 1u);
    EXPECT_EQ(noArea.starts()[0].text, QStringLiteral("C:\\guardian\\qvguard.exe"));
    EXPECT_EQ(noArea.starts()[0].state, sys::WindowState::MaximizedFocus);
    EXPECT_EQ(readGuardianFile("estado.ini"), QByteArray("E:\\\r\n"));
}

} // namespace
} // namespace qv::test
