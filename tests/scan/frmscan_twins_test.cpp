// The walk over names that differ only in case, which a Linux device can hold
// side by side and Windows cannot: each twin is examined once, under a name
// that leads back to it alone, and no rule that judges a file by its name is
// dodged by the name a twin is listed under.
#include "tests/scan/frmscan_fixture.h"

#include "platform/system/paths.h"
#include "tests/support/host_path.h"

#include <QPlainTextEdit>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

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
    EXPECT_EQ(hostPath(threats[0].toStdString()), drive.hostPath("evil.exe"));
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

struct TrailingNames {
    const char* what;
    std::vector<std::pair<const char*, QByteArray>> files;
    const char* threat; // the host name of the one infected file
    const char* shown;  // the name it is shown under; "twin" for its twin form
};

void PrintTo(const TrailingNames& row, std::ostream* out) {
    *out << row.what;
}

class FrmscanTrailingNamesTest : public ScanWindowTest,
                                 public ::testing::WithParamInterface<TrailingNames> {};

// Trailing dots and blanks are no part of a Windows name: a file named so is
// examined by the pass of its extension, and beside a file of the same plain
// name it is listed under its twin form, which keeps that extension.
TEST_P(FrmscanTrailingNamesTest, TheExtensionPassFindsTheFileAndTheRemedyReachesIt) {
    const TrailingNames& row = GetParam();
    for (const auto& [name, bytes] : row.files) {
        drive.write(QString::fromUtf8(name), bytes);
    }
    QStringList shown;
    desktop.onPanel = [&](frmpanel& shownPanel) {
        if (visiblePage(shownPanel) == u"peligro") {
            shown << contexto.ruta_virus;
            shownPanel.peligro_cmd_cuarentena_Click();
        }
    };

    fullScan();

    const QString expected =
        std::string_view(row.shown) == "twin" ? twinPath(row.threat) : QStringLiteral("E:\\") + row.shown;
    EXPECT_EQ(shown, QStringList{expected});
    EXPECT_EQ(window->detectados(), 1);
    EXPECT_FALSE(fs::exists(drive.hostPath(QString::fromUtf8(row.threat))));
    for (const auto& [name, bytes] : row.files) {
        if (std::string_view(name) != row.threat) {
            EXPECT_EQ(drive.read(QString::fromUtf8(name)), bytes) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FrmscanTrailingNamesTest,
    ::testing::Values(TrailingNames{"a trailing dot", {{"virus.exe.", kEicar}}, "virus.exe.", "virus.exe"},
                      TrailingNames{
                          "a trailing blank", {{"virus2.exe ", kEicar}}, "virus2.exe ", "virus2.exe"},
                      TrailingNames{"three dots", {{"x.exe...", kEicar}}, "x.exe...", "x.exe"},
                      TrailingNames{"beside its plain name",
                                    {{"virus.exe", unknownBytes(100)}, {"virus.exe.", kEicar}},
                                    "virus.exe.",
                                    "twin"},
                      TrailingNames{"its plain name infected",
                                    {{"virus.exe", kEicar}, {"virus.exe.", unknownBytes(100)}},
                                    "virus.exe",
                                    "virus.exe"}));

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
