// The threat page's remedies while a second process moves a folder of the
// device off it: the threat's path leads through lnk -> <device>/d1/.., and d1
// is swapped with a d1 beside an outside evil.exe, which a process runs. From
// a d1 moved off the device, ".." would be the outside folder; no remedy may
// reach it: nothing outside is changed, copied, deleted or ended.
#include "platform/system/attributes.h"
#include "scan/funciones.h"
#include "tests/scan/panel_fixture.h"
#include "tests/scan/running_copy.h"
#include "tests/support/processes_of.h"
#include "tests/support/swapped_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const QString kThreat = QStringLiteral("E:\\\\lnk\\evil.exe");

class PanelMovedFolderTest : public PanelTest {
protected:
    PanelMovedFolderTest() {
        fs::create_directory(outsideRoot / "d1");
        drive.makeFolder(QStringLiteral("d1"));
        fs::create_directory_symlink(drive.host() / "d1" / "..", drive.hostPath(QStringLiteral("lnk")));
        sys::setHostAttributes(outsideEvil, sys::Hidden);
        contexto.escaneando = -1;
    }

    // The threat as the autorun analysis shows it; `choose` answers the page.
    void showThreat(const std::function<void()>& choose) {
        desktop.onModal([choose](QWidget*) { choose(); });
        panel->peligro_lbl_info->setText(threatText(contexto, kThreat, QStringLiteral("Worm/AutoRun.uff")));
        contexto.ruta_virus = kThreat;
        contexto.nombre_virus = QStringLiteral("lnk\\evil.exe");
        contexto.threatFile = outsideEvilFile;
        panel->showPage(frmpanel::Pagina::peligro);
        panel->showModally();
    }

    void expectNothingOutsideTouched() {
        EXPECT_TRUE(fs::exists(outsideEvil));
        EXPECT_EQ(sys::hostAttributes(outsideEvil), sys::Hidden);
        EXPECT_TRUE(outsideProgram.answers());
        EXPECT_TRUE(QDir(QString::fromStdString(drive.hostPath(QStringLiteral("Cuarentena")).string()))
                        .entryList(QDir::Files)
                        .isEmpty());
    }

    const QTemporaryDir outside;
    const fs::path outsideRoot{outside.path().toStdString()};
    const fs::path outsideEvil = outsideRoot / "evil.exe";
    RunningCopy outsideProgram = shellAt(outsideEvil);
    // The remedies are told the file outside is the one judged: its identity
    // alone must not lead them off the device.
    const std::optional<sys::FileIdentity> outsideEvilFile = hostFileIdentity(outsideEvil);
    const SwappedFolders swapped{drive.hostPath(QStringLiteral("d1")), outsideRoot / "d1"};
};

class PanelMovedFolderRemedyTest : public PanelMovedFolderTest,
                                   public ::testing::WithParamInterface<Remedy> {};

// d1 is swapped just before every ".." a walk takes, so every walk through lnk
// stands in a d1 off the device when it goes up.
TEST_P(PanelMovedFolderRemedyTest, ReachesNothingOutsideThroughAFolderMovedOffTheDevice) {
    const SwapBeforeWalkStep swapping(swapped, "..");
    showThreat([this] {
        ((*panel).*GetParam().button)->click();
        // A failed deletion leaves the page on show.
        if (panel->isVisible()) {
            panel->peligro_cmd_ignorar->click();
        }
    });
    EXPECT_TRUE(contexto.pid_virus.isEmpty());
    expectNothingOutsideTouched();
}

INSTANTIATE_TEST_SUITE_P(Remedies, PanelMovedFolderRemedyTest,
                         ::testing::Values(Remedy{"DeleteWithTheProcessSearchAndEnd",
                                                  &frmpanel::peligro_cmd_eliminar},
                                           Remedy{"Quarantine", &frmpanel::peligro_cmd_cuarentena}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second thread swaps d1 back and forth all the while the remedies run, as
// many times as they run at least.
TEST_F(PanelMovedFolderTest, RemediesRacingAFolderMovedOnAndOffTheDeviceTouchNothingOutside) {
    constexpr int kRounds = 100;
    std::atomic<bool> stop = false;
    std::atomic<int> swaps = 0;
    std::thread swapper([&] {
        while (!stop) {
            swapped.swap();
            ++swaps;
        }
    });
    for (int round = 0; round < kRounds || swaps < kRounds; ++round) {
        QString nombre = QStringLiteral("evil.exe");
        Eliminar_Virus(contexto, kThreat, outsideEvilFile, nombre);
        quarantineFile(contexto, kThreat, outsideEvilFile);
    }
    stop = true;
    swapper.join();
    expectNothingOutsideTouched();
}

} // namespace
} // namespace qv::test
