// The threat page's remedies when the device's root is swapped between the
// page and the click: the drive mapped as E: is <place>/parent/E, and either
// it or parent becomes a link to outside folders, where an outside evil.exe of
// the threat's name runs beside an autorun.inf of its own. The drive is known
// by the folder it was when the check first opened it, so it names nothing
// now: nothing outside is ended, deleted, copied, vaccinated or changed.
#include "platform/system/attributes.h"
#include "scan/autorun.h"
#include "scan/funciones.h"
#include "tests/scan/panel_fixture.h"
#include "tests/scan/running_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const QByteArray kOutsideAutorun = "[autorun]\r\nopen=evil.exe\r\n; outside\r\n";

// What is done to the device's place once the threat page shows.
struct Swap {
    const char* what;
    const char* swapped; // below the place, swapped for a link to the outside folder in its place
    bool tableRewritten; // and then the drive file written again with the same text
};

QByteArray bytesOf(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class PanelDriveRootTest : public PanelTest, public ::testing::WithParamInterface<std::tuple<Swap, Remedy>> {
protected:
    PanelDriveRootTest() {
        ::unsetenv("QUORVEX_DRIVES");
        fs::create_directories(root);
        std::ofstream(root / "autorun.inf", std::ios::binary) << "[autorun]\r\nopen=evil.exe\r\n";
        std::ofstream(root / "evil.exe", std::ios::binary) << "bad";
        std::ofstream(outsideRoot / "autorun.inf", std::ios::binary) << kOutsideAutorun.toStdString();
        sys::setHostAttributes(outsideRoot / "autorun.inf", sys::Hidden);
        sys::setHostAttributes(outsideEvil, sys::Hidden);
        writeTable();
    }

    void writeTable() const {
        std::ofstream(tableFile, std::ios::binary | std::ios::trunc)
            << "C=/:3\nE=" << root.string() << ":2\n";
    }

    void swap(const Swap& swap) const {
        const fs::path swapped = placeRoot / swap.swapped;
        fs::rename(swapped, swapped.string() + ".away");
        fs::create_directory_symlink(placeRoot / "outside" / swapped.lexically_relative(placeRoot / "parent"),
                                     swapped);
        if (swap.tableRewritten) {
            writeTable();
        }
    }

    const QTemporaryDir place;
    const fs::path placeRoot{place.path().toStdString()};
    const fs::path root = placeRoot / "parent" / "E";
    const fs::path outsideRoot = placeRoot / "outside" / "E";
    const fs::path outsideEvil = outsideRoot / "evil.exe";
    const fs::path tableFile = placeRoot / "drives.txt";
    const ScopedEnv noVariable{"QUORVEX_DRIVES", ""};
    const ScopedEnv table{"QUORVEX_DRIVES_FILE", tableFile.string()};
    RunningCopy outsideProgram = shellAt(outsideEvil);
};

TEST_P(PanelDriveRootTest, ARootSwappedBetweenThePageAndTheClickLeadsNowhere) {
    const auto& [swapped, remedy] = GetParam();
    const QByteArray outsideProgramBytes = bytesOf(outsideEvil);
    desktop.onModal([&](QWidget*) {
        swap(swapped);
        ((*panel).*remedy.button)->click();
        // A failed deletion leaves the page on show.
        if (panel->isVisible()) {
            panel->peligro_cmd_ignorar->click();
        }
    });

    Analizar_Autorun(contexto, contexto.carpeta_programa);

    ASSERT_EQ(contexto.ruta_virus, QStringLiteral("E:\\\\evil.exe"));
    // The root's text leads outside now.
    ASSERT_TRUE(fs::equivalent(root, outsideRoot));
    EXPECT_TRUE(contexto.pid_virus.isEmpty());
    EXPECT_TRUE(outsideProgram.answers());
    EXPECT_EQ(bytesOf(outsideEvil), outsideProgramBytes);
    EXPECT_EQ(sys::hostAttributes(outsideEvil), sys::Hidden);
    EXPECT_EQ(bytesOf(outsideRoot / "autorun.inf"), kOutsideAutorun);
    EXPECT_EQ(sys::hostAttributes(outsideRoot / "autorun.inf"), sys::Hidden);
    EXPECT_EQ(
        QDir(QString::fromStdString(outsideRoot.string())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("autorun.inf"), QStringLiteral("evil.exe")}));
}

void PrintTo(const std::tuple<Swap, Remedy>& c, std::ostream* out) {
    *out << std::get<0>(c).what << " " << std::get<1>(c).name;
}

INSTANTIATE_TEST_SUITE_P(
    SwapsAndRemedies, PanelDriveRootTest,
    ::testing::Combine(::testing::Values(Swap{"TheRootForALink", "parent/E", false},
                                         Swap{"AParentForALink", "parent", false},
                                         Swap{"TheRootForALinkAndTheDriveFileRewritten", "parent/E", true},
                                         Swap{"AParentForALinkAndTheDriveFileRewritten", "parent", true}),
                       ::testing::Values(Remedy{"DeleteWithTheProcessSearchAndEnd",
                                                &frmpanel::peligro_cmd_eliminar},
                                         Remedy{"Quarantine", &frmpanel::peligro_cmd_cuarentena})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).name;
    });

} // namespace
} // namespace qv::test
