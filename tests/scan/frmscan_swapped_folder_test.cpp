// A scan carries the file it judged with the threat it shows: when a second
// process swaps the threat's folder for one beside the device while the page is
// up, Delete spares the program that took the threat's name.
#include "platform/system/attributes.h"
#include "tests/scan/frmscan_fixture.h"
#include "tests/scan/running_copy.h"
#include "tests/support/swapped_folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using ScanSwappedFolderTest = ScanWindowTest;

TEST_F(ScanSwappedFolderTest, DeleteSparesTheProgramThatTookTheThreatsName) {
    drive.write(QStringLiteral("d1/evil.exe"), kEicar);
    const QTemporaryDir outside;
    const fs::path outsideRoot = outside.path().toStdString();
    RunningCopy clean("/bin/sleep", outsideRoot / "d1" / "evil.exe", {QStringLiteral("60")});
    sys::setHostAttributes(outsideRoot / "d1" / "evil.exe", sys::Hidden);
    const SwappedFolders swapped(drive.hostPath(QStringLiteral("d1")), outsideRoot / "d1");
    QStringList shown;
    desktop.onPanel = [&](frmpanel& shownPanel) {
        if (visiblePage(shownPanel) == u"peligro") {
            shown << contexto.ruta_virus;
            swapped.swap();
            shownPanel.peligro_cmd_eliminar_Click();
        }
    };

    fullScan();

    ASSERT_EQ(shown, QStringList{QStringLiteral("E:\\d1\\evil.exe")});
    ASSERT_FALSE(desktop.msgBoxes().empty());
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
    EXPECT_TRUE(clean.running());
    EXPECT_EQ(sys::hostAttributes(drive.hostPath(QStringLiteral("d1/evil.exe"))), sys::Hidden);
    QFile judged(QString::fromStdString((outsideRoot / "d1" / "evil.exe").string()));
    ASSERT_TRUE(judged.open(QIODevice::ReadOnly));
    EXPECT_EQ(judged.readAll(), kEicar);
}

} // namespace
} // namespace qv::test
