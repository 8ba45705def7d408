// The walk over names that differ only in case, which a Linux device can hold
// side by side and Windows cannot: each twin is examined once, under a name
// that leads back to it alone, and no rule that judges a file by its name is
// dodged by the name a twin is listed under.
#include "tests/scan/frmscan_fixture.h"

#include "platform/system/paths.h"

#include <QPlainTextEdit>
#include <filesystem>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using FrmscanTwinsTest = ScanWindowTest;

// The path the walk shows for a twin of the root.
QString twinPath(const char* hostName) {
    return QStringLiteral("E:\\") + QString::fromStdString(sys::twinName(hostName));
}

TEST_F(FrmscanTwinsTest, NamesThatDifferOnlyInCaseAreEachExaminedOnce) {
    drive.write("TOOL.EXE", unknownBytes(100, 1));
    drive.write("tool.exe", unknownBytes(100, 2));
    drive.write("later/other.com", kEicar);

    fullScan();

    // E:\: both in the ".exe" pass, both and "later" in the listing. E:\later\:
    // other.com in its pass, then ".", "..", other.com.
    EXPECT_EQ(window->analizados(), 2 + 3 + 1 + 3);
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "ok"}));
}

TEST_F(FrmscanTwinsTest, AThreatBesideAnInnocentTwinIsFoundUnderItsOwnName) {
    drive.write("EVIL.exe", unknownBytes(100));
    drive.write("evil.exe", kEicar);
    drive.write("more/next.bat", kEicar);
    QStringList threats;
    desktop.onPanel = [&](frmpanel& shown) {
        if (visiblePage(shown) == u"peligro") {
            threats << contexto.ruta_virus;
        }
    };

    fullScan();

    EXPECT_EQ(threats, (QStringList{twinPath("evil.exe"), "E:\\more\\next.bat"}));
    EXPECT_EQ(sys::hostPath(threats[0].toStdString()), drive.hostPath("evil.exe"));
    EXPECT_EQ(window->detectados(), 2);
    EXPECT_TRUE(window->txt_log_scan->toPlainText().contains(twinPath("evil.exe")));
    EXPECT_EQ(desktop.pages, (QStringList{"peligro", "peligro", "ok"}));
}

struct Twins {
    const char* threat;   // caught by its name and size
    const char* harmless; // its twin, of a size no rule catches
    const char* nombre;   // the name the threat is shown under
};

class FrmscanTwinRulesTest : public ScanWindowTest, public ::testing::WithParamInterface<Twins> {};

// The name rules catch svchost.exe of 32,769 to 72,703 bytes, whatever the
// letter case; the remedy must reach that file and leave its twin alone.
TEST_P(FrmscanTwinRulesTest, TheNameRuleCatchesTheThreatAndTheRemedyReachesIt) {
    const Twins twins = GetParam();
    drive.write(twins.threat, unknownBytes(40000, 3));
    drive.write(twins.harmless, unknownBytes(100, 4));
    const QString nombre = QString::fromStdString(
        std::string(twins.nombre) == "twin" ? sys::twinName(twins.threat) : twins.nombre);
    QStringList shown;
    desktop.onPanel = [&](frmpanel& shownPanel) {
        if (visiblePage(shownPanel) == u"peligro") {
            shown << contexto.nombre_virus;
            shownPanel.peligro_cmd_cuarentena_Click();
        }
    };

    fullScan();

    EXPECT_EQ(shown, QStringList{nombre});
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_FALSE(fs::exists(drive.hostPath(twins.threat)));
    EXPECT_EQ(drive.read(twins.harmless), unknownBytes(100, 4));
}

INSTANTIATE_TEST_SUITE_P(Arrangements, FrmscanTwinRulesTest,
                         ::testing::Values(Twins{"SVCHOST.EXE", "svchost.exe", "svchost.exe"},
                                           Twins{"svchost.exe", "SVCHOST.EXE", "twin"}));

TEST_F(FrmscanTwinsTest, TheRecycleBinRuleCatchesFilesInATwinFolder) {
    drive.write("RECYCLER/a.exe", unknownBytes(100, 5));
    drive.write("recycler/b.exe", unknownBytes(100, 6));

    fullScan();

    EXPECT_EQ(window->detectados(), 2);
    EXPECT_EQ(contexto.ruta_virus,
              QStringLiteral("E:\\") + QString::fromStdString(sys::twinName("recycler")) + "\\b.exe");
}

} // namespace
} // namespace qv::test
