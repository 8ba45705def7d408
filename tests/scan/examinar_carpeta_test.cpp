// The folder picker of the custom scan.
#include "scan/contexto.h"
#include "scan/examinar_carpeta.h"
#include "tests/support/scripted_desktop.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Fixture that points the context's desktop at the scripted one, so each folder dialog opened
// through the context is recorded and answered from what the test queued.
struct PickerTest : ::testing::Test {
    PickerTest() { contexto.desktop = &desktop; }
    ScriptedDesktop desktop;
    Contexto contexto;
    QWidget owner;
};

TEST_F(PickerTest, ReturnsThePickedFolderAsTheDesktopGivesIt) {
    // A drive root and a path with a space both come back unchanged; the dialog records the title
    // it was given, and with no root argument its recorded root is empty.
    for (const QString& picked : {QStringLiteral("E:\\"), QStringLiteral("E:\\docs\\old files")}) {
        desktop.answerFolder(picked);
        EXPECT_EQ(Examinar_Carpeta(contexto, &owner, QStringLiteral("Pick a folder")), picked);
    }
    ASSERT_EQ(desktop.folderDialogs().size(), 2u);
    EXPECT_EQ(desktop.folderDialogs()[0].title, "Pick a folder");
    EXPECT_EQ(desktop.folderDialogs()[0].root, "");
}

TEST_F(PickerTest, CancelGivesAnEmptyText) {
    desktop.answerFolder({});
    EXPECT_EQ(Examinar_Carpeta(contexto, &owner, QStringLiteral("Pick a folder")), "");
}

TEST_F(PickerTest, TheTreeStartsAtAGivenRoot) {
    desktop.answerFolder(QStringLiteral("E:\\docs"));
    // The fourth argument sets the folder the dialog's tree starts from.
    Examinar_Carpeta(contexto, &owner, QStringLiteral("Pick a folder"), QStringLiteral("E:\\"));
    ASSERT_EQ(desktop.folderDialogs().size(), 1u);
    EXPECT_EQ(desktop.folderDialogs()[0].root, "E:\\");
}

} // namespace
} // namespace qv::test
