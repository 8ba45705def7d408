// The threat page's remedies while a second process swaps the threat's folder
// d1 for a d1 of the same file system beside the device, which holds a clean
// program under the threat's name, running. The threat's path then names a
// file nobody judged: no step of a remedy may land on it. Each step acts only
// while the path still names the file judged, and otherwise fails as that step
// fails: silently for the attribute clearing, the process search and the end,
// with "Error al tratar el virus" for Delete's removal, by its silent path for
// Quarantine.
#include "platform/system/registry.h"
#include "scan/funciones.h"
#include "scan/remedy_step_hook.h"
#include "tests/scan/panel_fixture.h"
#include "tests/scan/running_copy.h"
#include "tests/support/swapped_folders.h"

#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class SwappedThreatFolderTest : public PanelTest {
protected:
    ~SwappedThreatFolderTest() override { setRemedyStepHookForTests({}); }

    // The threat d1\<name> on the device, running; beside the device, a clean
    // program d1\<name>, running too. Both are hidden, so that a clearing of
    // attributes shows.
    void place(const QString& name) {
        name_ = name;
        threat_.emplace("/bin/sh", drive.hostPath(QStringLiteral("d1/") + name), QStringList{"-c", kAnswers});
        clean_.emplace("/bin/sleep", outsideRoot / "d1" / name.toStdString(), QStringList{"60"});
        sys::setHostAttributes(drive.hostPath(QStringLiteral("d1/") + name), sys::Hidden);
        sys::setHostAttributes(outsideRoot / "d1" / name.toStdString(), sys::Hidden);
        swapped_.emplace(drive.hostPath(QStringLiteral("d1")), outsideRoot / "d1");
    }

    // The threat placed, judged and on show, as a check leaves it.
    void placeAndShow(const QString& name) {
        place(name);
        contexto.ruta_virus = QStringLiteral("E:\\d1\\") + name;
        contexto.nombre_virus = name;
        contexto.threatFile = judged(QStringLiteral("d1/") + name);
        panel->peligro_lbl_info->setText(
            threatText(contexto, contexto.ruta_virus, QStringLiteral("Worm/x.y")));
        panel->showPage(frmpanel::Pagina::peligro);
    }

    // d1 is swapped once, just before the remedy reaches the given step.
    void swapBefore(RemedyStep step) {
        setRemedyStepHookForTests([this, step, swappedYet = false](RemedyStep reached) mutable {
            if (reached == step && !swappedYet) {
                swappedYet = true;
                swapped_->swap();
            }
        });
    }

    // Shows the threat page and answers it by the button; a page a failed
    // deletion leaves on show is then ignored.
    void showAndChoose(GlowButton* frmpanel::*button) {
        desktop.onModal([this, button](QWidget*) {
            ((*panel).*button)->click();
            if (panel->isVisible()) {
                panel->peligro_cmd_ignorar->click();
            }
        });
        panel->showModally();
    }

    // Where the swaps left each file: the clean one under the threat's path,
    // the judged one beside the device.
    fs::path cleanFile() const { return drive.hostPath(QStringLiteral("d1/") + name_); }
    fs::path judgedFile() const { return outsideRoot / "d1" / name_.toStdString(); }

    void expectTheCleanProgramUntouched() {
        EXPECT_TRUE(clean_->running());
        EXPECT_TRUE(fs::exists(cleanFile()));
        EXPECT_EQ(sys::hostAttributes(cleanFile()), sys::Hidden);
    }

    const QTemporaryDir outside;
    const fs::path outsideRoot{outside.path().toStdString()};
    std::optional<RunningCopy> threat_;
    std::optional<RunningCopy> clean_;
    std::optional<SwappedFolders> swapped_;
    QString name_;
};

struct SwapCase {
    const char* name;
    GlowButton* frmpanel::*button;
    RemedyStep swapBefore;
    // What the remedy did to the judged file before the swap.
    bool madeOrdinary;
    bool ended;
    bool copied;
};

void PrintTo(const SwapCase& c, std::ostream* out) {
    *out << c.name;
}

class SwappedThreatFolderStepTest : public SwappedThreatFolderTest,
                                    public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwappedThreatFolderStepTest, NoStepLandsOnTheFileThatTookTheThreatsName) {
    const SwapCase& c = GetParam();
    placeAndShow(QStringLiteral("evil.exe"));
    const bool deleting = c.button == &frmpanel::peligro_cmd_eliminar;
    swapBefore(c.swapBefore);

    showAndChoose(c.button);

    expectTheCleanProgramUntouched();
    ASSERT_TRUE(fs::exists(judgedFile()));
    EXPECT_EQ(sys::hostAttributes(judgedFile()), c.madeOrdinary ? sys::Normal : sys::Hidden);
    if (c.ended) {
        EXPECT_TRUE(threat_->ended());
    } else {
        EXPECT_TRUE(threat_->answers());
    }
    EXPECT_EQ(drive.exists(QStringLiteral("Cuarentena/E;-d1-evil.exe-11-02-2010.quorvexvirus")), c.copied);
    if (deleting) {
        ASSERT_EQ(desktop.msgBoxes().size(), 1u);
        EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
    } else {
        EXPECT_TRUE(desktop.msgBoxes().empty());
    }
    EXPECT_FALSE(panel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SwappedThreatFolderStepTest,
    ::testing::Values(SwapCase{"DeleteSwappedBeforeTheAttributeClearing", &frmpanel::peligro_cmd_eliminar,
                               RemedyStep::AttributeClearing, false, false, false},
                      SwapCase{"DeleteSwappedBeforeTheProcessSearch", &frmpanel::peligro_cmd_eliminar,
                               RemedyStep::ProcessSearch, true, false, false},
                      SwapCase{"DeleteSwappedBetweenTheSearchAndTheEnd", &frmpanel::peligro_cmd_eliminar,
                               RemedyStep::ProcessEnd, true, false, false},
                      SwapCase{"DeleteSwappedBeforeTheRemoval", &frmpanel::peligro_cmd_eliminar,
                               RemedyStep::Removal, true, true, false},
                      SwapCase{"QuarantineSwappedBeforeTheAttributeClearing",
                               &frmpanel::peligro_cmd_cuarentena, RemedyStep::AttributeClearing, false, false,
                               false},
                      SwapCase{"QuarantineSwappedBeforeTheCopy", &frmpanel::peligro_cmd_cuarentena,
                               RemedyStep::QuarantineCopy, true, false, false},
                      SwapCase{"QuarantineSwappedBeforeTheSourceDeletion", &frmpanel::peligro_cmd_cuarentena,
                               RemedyStep::SourceDeletion, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The next logon's value deletes whatever then holds the name: it is written
// only while that is the file judged.
TEST_F(SwappedThreatFolderTest, TheNextLogonsValueIsNotWrittenForAFileThatTookTheName) {
    placeAndShow(QStringLiteral("svchost.exe"));
    swapBefore(RemedyStep::RunOnceValue);

    showAndChoose(&frmpanel::peligro_cmd_eliminar);

    EXPECT_TRUE(sys::runOnceValues().empty());
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[6]);
    EXPECT_FALSE(panel->isVisible());
    expectTheCleanProgramUntouched();
    EXPECT_TRUE(threat_->answers());
}

// The remembered remedy runs on its own at the showing, against the threat on
// show as it was judged.
TEST_F(SwappedThreatFolderTest, TheReplayOfARememberedDeleteSparesTheFileThatTookTheName) {
    panel->accion = 2;
    panel->peligro_op_re1_Click();
    placeAndShow(QStringLiteral("evil.exe"));
    swapped_->swap();
    desktop.onModal([this](QWidget*) { panel->peligro_cmd_ignorar->click(); });

    panel->showModally();

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
    expectTheCleanProgramUntouched();
    EXPECT_TRUE(threat_->answers());
    EXPECT_TRUE(fs::exists(judgedFile()));
}

// Without a swap the same remedies reach the judged file, its process and its
// next-logon value as ever.
TEST_F(SwappedThreatFolderTest, UnswappedTheRemediesActOnTheJudgedFile) {
    placeAndShow(QStringLiteral("evil.exe"));
    showAndChoose(&frmpanel::peligro_cmd_eliminar);
    EXPECT_TRUE(threat_->ended());
    EXPECT_FALSE(drive.exists(QStringLiteral("d1/evil.exe")));
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_TRUE(clean_->running());
}

// The boot check shows what autorun.inf names and carries the file it judged:
// once the page is up, the folder swapped, Delete spares the program that took
// the threat's name.
TEST_F(SwappedThreatFolderTest, TheBootChecksThreatIsTheFileItJudged) {
    place(QStringLiteral("evil.exe"));
    drive.write(QStringLiteral("autorun.inf"), "[autorun]\r\nopen=d1\\evil.exe\r\n");
    desktop.onModal([this](QWidget*) {
        swapped_->swap();
        panel->peligro_cmd_eliminar->click();
        panel->peligro_cmd_ignorar->click();
    });

    Analizar_Autorun(contexto, contexto.carpeta_programa);

    ASSERT_EQ(contexto.ruta_virus, QStringLiteral("E:\\\\d1\\evil.exe"));
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
    expectTheCleanProgramUntouched();
    EXPECT_TRUE(threat_->answers());
    EXPECT_TRUE(fs::exists(judgedFile()));
}

} // namespace
} // namespace qv::test
