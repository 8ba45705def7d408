// The walk over trees that change under it or hold what Windows cannot name:
// each case ends the scan normally, with what the walk could see.
#include "tests/scan/frmscan_fixture.h"

#include "platform/system/attributes.h"

#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <unistd.h>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using FrmscanBadInputTest = ScanWindowTest;

// Runs `change` once, at the first yield at which the window shows `path`.
void whenShown(PanelAnsweringDesktop& desktop, frmscan& window, const QString& path,
               std::function<void()> change) {
    desktop.onYield = [&window, path, change = std::move(change), done = false]() mutable {
        if (!done && window.lbl_archivo_actual->text() == path) {
            done = true;
            change();
        }
    };
}

TEST_F(FrmscanBadInputTest, FolderThatVanishesBeforeItsTurnGivesNoNames) {
    drive.write("gone/plain.exe", unknownBytes(100));
    drive.write("keep/one.com", kEicar);
    // The root's listing shows "gone" once it is on the work list.
    whenShown(desktop, *window, "E:\\gone", [&] { fs::remove_all(drive.hostPath("gone")); });

    fullScan();

    EXPECT_EQ(window->analizados(), 2 + 4);
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok"}));
}

TEST_F(FrmscanBadInputTest, FileRemovedBetweenItsListingAndItsDigest) {
    drive.write("removed.exe", unknownBytes(100));
    drive.write("later.com", kEicar);
    whenShown(desktop, *window, "E:\\removed.exe", [&] { fs::remove(drive.hostPath("removed.exe")); });

    fullScan();

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, "archivo error");
    // Counted in its pass; gone by the time of the listing.
    EXPECT_EQ(window->analizados(), 1 + 1 + 1);
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok"}));
}

TEST_F(FrmscanBadInputTest, FileThatCannotBeReadIsJudgedByItsNameAndFolder) {
    // In the recycle bin, a file without a digest is still a threat by its
    // folder. It turns into a folder once its size has been read, so no reader
    // (root included) can read it.
    drive.write("RECYCLER/locked.exe", unknownBytes(100));
    whenShown(desktop, *window, "E:\\RECYCLER\\locked.exe", [&] {
        fs::remove(drive.hostPath("RECYCLER/locked.exe"));
        fs::create_directory(drive.hostPath("RECYCLER/locked.exe"));
    });

    fullScan();

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, "archivo error");
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(contexto.ruta_virus, "E:\\RECYCLER\\locked.exe");
}

// Judged without its bytes, the threat is known by the entry its judgement
// named: Delete's first step reaches that entry, the folder now in its place.
TEST_F(FrmscanBadInputTest, AThreatJudgedWithoutItsBytesIsKnownByTheEntryJudged) {
    drive.write("RECYCLER/locked.exe", unknownBytes(100));
    whenShown(desktop, *window, "E:\\RECYCLER\\locked.exe", [&] {
        fs::remove(drive.hostPath("RECYCLER/locked.exe"));
        fs::create_directory(drive.hostPath("RECYCLER/locked.exe"));
        sys::setHostAttributes(drive.hostPath("RECYCLER/locked.exe"), sys::Hidden);
    });
    desktop.onPanel = [](frmpanel& shown) {
        if (visiblePage(shown) == u"peligro") {
            shown.peligro_cmd_eliminar_Click();
        }
    };

    fullScan();

    EXPECT_EQ(sys::hostAttributes(drive.hostPath("RECYCLER/locked.exe")), sys::Directory);
    ASSERT_EQ(desktop.msgBoxes().size(), 2u);
    EXPECT_EQ(desktop.msgBoxes()[1].text, "Error al tratar el virus");
}

TEST_F(FrmscanBadInputTest, UnreadableFileForAnOrdinaryUser) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    drive.write("RECYCLER/locked.exe", unknownBytes(100));
    fs::permissions(drive.hostPath("RECYCLER/locked.exe"), fs::perms::none);
    fullScan();
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, "archivo error");
    EXPECT_EQ(window->detectados(), 1);
}

TEST_F(FrmscanBadInputTest, NamesNoWindowsNameCanHoldAreWalkedAndJudged) {
    drive.write("bad:name.com", kEicar);
    // A backslash inside a host name, written past the drive's own path handling.
    std::ofstream(drive.host() / "back\\slash.com", std::ios::binary) << kEicar.toStdString();
    drive.write("odd?folder/ask.com", kEicar);

    fullScan();

    // Each file in its pass and in its listing, the folder once, and its
    // "." and "..".
    EXPECT_EQ(window->analizados(), 2 + 3 + 1 + 3);
    EXPECT_EQ(window->detectados(), 3);
    // Nothing was removed and nothing outside the drive was reached.
    EXPECT_TRUE(fs::exists(drive.hostPath("bad:name.com")));
    EXPECT_TRUE(fs::exists(drive.host() / "back\\slash.com"));
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "peligro", "peligro", "ok"}));
}

TEST_F(FrmscanBadInputTest, FileWhoseSizeCannotBeReadIsCountedAndSkipped) {
    fs::create_symlink(drive.host() / "nowhere.exe", drive.host() / "dangling.exe");
    drive.write("plain.exe", unknownBytes(100));
    fullScan();
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_EQ(window->detectados(), 0);
    EXPECT_EQ(desktop.pages, QStringList{"ok"});
}

TEST_F(FrmscanBadInputTest, SymbolicLinkLoopIsShownButNotEntered) {
    drive.write("a/one.com", kEicar);
    fs::create_directory_symlink(drive.hostPath("a"), drive.hostPath("a/loop"));
    fs::create_directory_symlink("..", drive.hostPath("a/up"));

    fullScan();

    // E:\: a. E:\a\: one.com in its pass; ".", "..", loop, one.com, up.
    EXPECT_EQ(window->analizados(), 1 + 1 + 5);
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok"}));
}

TEST_F(FrmscanBadInputTest, LinkToAFolderOffTheDriveIsNotEntered) {
    TempDrive other('F');
    other.write("outside.com", kEicar);
    fs::create_directory_symlink(other.host(), drive.hostPath("link"));

    fullScan();

    EXPECT_EQ(window->analizados(), 1);
    EXPECT_EQ(window->detectados(), 0);
}

// Between two yields of the folder's pass, the folder is renamed and a link to
// a folder off the drive put in its place. What the walk still does in that
// folder goes through the folder it resolved, never through the link.
TEST_F(FrmscanBadInputTest, FolderSwappedForALinkMidScanIsNeverLeft) {
    TempDrive outside('F');
    outside.write("a/one.exe", kEicar);
    outside.write("a/two.exe", kEicar);
    outside.write("a/three.com", kEicar);
    sys::setAttributes("F:\\a\\two.exe", sys::Hidden);
    drive.write("a/one.exe", unknownBytes(100, 1));
    drive.write("a/two.exe", unknownBytes(30000, 2));
    drive.write("a/three.com", unknownBytes(100, 3));
    whenShown(desktop, *window, "E:\\a\\one.exe", [&] {
        fs::rename(drive.hostPath("a"), drive.hostPath("moved"));
        fs::create_directory_symlink(outside.hostPath("a"), drive.hostPath("a"));
    });

    fullScan();

    EXPECT_EQ(window->detectados(), 0);
    EXPECT_TRUE(desktop.msgBoxes().empty());
    // The sample is the drive's own file, made ordinary there; the one off the
    // drive keeps its attributes.
    EXPECT_EQ(samples(), QStringList{"E:\\a\\two.exe"});
    EXPECT_EQ(sys::hostAttributes(outside.hostPath("a/two.exe")), sys::Hidden);
    EXPECT_EQ(desktop.pages, (QStringList{"envio"}));
}

TEST_F(FrmscanBadInputTest, SecondMountOfAFolderOnTheListIsNotEnteredAgain) {
    drive.write("a/one.com", kEicar);
    drive.makeFolder("b");
    const std::string target = drive.hostPath("b").string();
    if (::mount(drive.hostPath("a").c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "no bind mounts here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{target};

    fullScan();

    // E:\: a and b, each shown and counted; only a is walked.
    EXPECT_EQ(window->analizados(), 2 + 1 + 3);
    EXPECT_EQ(window->detectados(), 1);
}

} // namespace
} // namespace qv::test
