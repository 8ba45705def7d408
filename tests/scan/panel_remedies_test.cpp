// The threat page's remedies as the user (or the remembered choice) runs them.
#include "platform/system/registry.h"
#include "scan/funciones.h"
#include "tests/scan/panel_fixture.h"

namespace qv::test {
namespace {

// The text vaccination writes over the drive's autorun.inf; the tests compare the file with it
// byte for byte.
const QByteArray kVaccineBytes = "[AutoRun]\r\n"
                                 "icon=quorvex.ico\r\n"
                                 "; este archivo no es un virus / not is a virus this file\r\n";

class PanelRemediesTest : public PanelTest {
protected:
    // Shows a threat the way the scan does and lets `choose` answer the page.
    void showThreat(const QString& relative, const std::function<void()>& choose) {
        // With no `choose`, no answer is scripted, so the page can only be answered by a
        // remembered remedy, as in the replay tests below.
        if (choose) {
            desktop.onModal([choose](QWidget*) { choose(); });
        }
        // The path takes two backslashes after E:, the form the autorun check sets in ruta_virus.
        const QString ruta = QStringLiteral("E:\\\\") + relative;
        panel->peligro_lbl_info->setText(threatText(contexto, ruta, QStringLiteral("Worm/AutoRun.uff")));
        contexto.ruta_virus = ruta;
        contexto.nombre_virus = relative;
        // The identity of the file the path names now is recorded before the page shows, as a
        // check records the file it judged.
        contexto.threatFile = judged(relative);
        panel->showPage(frmpanel::Pagina::peligro);
        panel->showModally();
    }
};

TEST_F(PanelRemediesTest, QuarantineMovesTheThreatRefreshesTheListAndVaccinates) {
    drive.write("virus.exe", "bad");
    drive.write("autorun.inf", "[autorun]\r\nopen=virus.exe\r\n");
    int refreshed = 0;
    contexto.cuarentena_cargada = [&] { ++refreshed; };
    // Quarantine vaccinates even with escaneando at -1, unlike Delete in the next test.
    contexto.escaneando = -1;

    showThreat(QStringLiteral("virus.exe"), [this] { panel->peligro_cmd_cuarentena->click(); });

    // accion records the chosen remedy: 1 for Quarantine, 2 for Delete, 3 for Ignore, as these
    // tests expect.
    EXPECT_EQ(panel->accion, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(drive.exists("virus.exe"));
    // The entry traces from E:\\virus.exe: the colon becomes ';' and each backslash '-', giving
    // "E;--virus.exe". The fixture's clock and %d/%m/%Y form then add "-11-02-2010", and the
    // extension follows.
    EXPECT_EQ(contexto.cuarentena, QStringList{"E;--virus.exe-11-02-2010.quorvexvirus"});
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
}

TEST_F(PanelRemediesTest, AFailedQuarantineStillHidesRefreshesAndVaccinates) {
    drive.write("autorun.inf", "[autorun]\r\n");
    int refreshed = 0;
    contexto.cuarentena_cargada = [&] { ++refreshed; };

    // gone.exe was never written, so the quarantine fails, yet no message box shows, unlike a
    // failed deletion.
    showThreat(QStringLiteral("gone.exe"), [this] { panel->peligro_cmd_cuarentena->click(); });

    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
}

TEST_F(PanelRemediesTest, DeletingOutsideAScanVaccinatesButNotDuringOne) {
    // Round 0 stands outside a scan and round -1 during one; only round 0 should leave the
    // vaccine.
    for (const int escaneando : {0, -1}) {
        // The first round's vaccine is read-only: only a privileged user could write over it.
        sys::setAttributes("E:\\autorun.inf", sys::Normal);
        drive.write("virus.exe", "bad");
        drive.write("autorun.inf", "[autorun]\r\nopen=virus.exe\r\n");
        contexto.escaneando = escaneando;

        showThreat(QStringLiteral("virus.exe"), [this] { panel->peligro_cmd_eliminar->click(); });

        EXPECT_EQ(panel->accion, 2);
        EXPECT_FALSE(drive.exists("virus.exe"));
        // Streaming escaneando names the failing round.
        EXPECT_EQ(drive.read("autorun.inf") == kVaccineBytes, escaneando == 0) << escaneando;
    }
}

TEST_F(PanelRemediesTest, AFailedDeletionKeepsThePanelUntilTheUserIgnores) {
    // A folder under the threat's name cannot be removed as a file, so Delete fails and the page
    // stays up.
    drive.makeFolder("virus.exe");
    showThreat(QStringLiteral("virus.exe"), [this] {
        panel->peligro_cmd_eliminar->click();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(pageOnShow(), QStringLiteral("peligro"));
        panel->peligro_cmd_ignorar->click();
    });
    EXPECT_EQ(panel->accion, 3);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
}

TEST_F(PanelRemediesTest, DeletingAProtectedNameLeavesItForTheNextLogon) {
    drive.write("svchost.exe", "bad");
    // The name is given in another case than the file on the drive. It is lowered into
    // nombre_virus, while the RunOnce command keeps the path as shown.
    showThreat(QStringLiteral("SvcHost.exe"), [this] { panel->peligro_cmd_eliminar->click(); });
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(contexto.nombre_virus, QStringLiteral("svchost.exe"));
    EXPECT_TRUE(drive.exists("svchost.exe"));
    ASSERT_EQ(sys::runOnceValues().size(), 1u);
    EXPECT_EQ(sys::runOnceValues()[0].second, "cmd /c del \"E:\\\\SvcHost.exe\"");
}

TEST_F(PanelRemediesTest, TheRememberedRemedyReplaysAtTheNextShowing) {
    drive.write("one.exe", "1");
    drive.write("two.exe", "2");
    showThreat(QStringLiteral("one.exe"), [this] {
        // This turns remembering on before the remedy, so Delete becomes the remembered answer.
        panel->peligro_op_re1_Click();
        panel->peligro_cmd_eliminar->click();
    });
    ASSERT_FALSE(drive.exists("one.exe"));

    // No script this time: the remembered delete answers the page by itself.
    showThreat(QStringLiteral("two.exe"), {});

    EXPECT_FALSE(drive.exists("two.exe"));
    EXPECT_FALSE(panel->isVisible());
    // Both showings are recorded, though only the first had a script.
    EXPECT_EQ(desktop.modalShows().size(), 2);
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

TEST_F(PanelRemediesTest, TheRememberedIgnoreHidesAtOnceAndKeepsTheFile) {
    drive.write("virus.exe", "1");
    showThreat(QStringLiteral("virus.exe"), [this] {
        panel->peligro_op_re1_Click();
        panel->peligro_cmd_ignorar->click();
    });
    showThreat(QStringLiteral("virus.exe"), {});
    EXPECT_TRUE(drive.exists("virus.exe"));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelRemediesTest, NothingReplaysWithTheOptionOffOrNoRemedyYet) {
    drive.write("virus.exe", "1");
    // Remembering is on while accion is still unset, so nothing can replay and the page waits for
    // the script.
    panel->peligro_op_re1_Click(); // remembered, but nothing chosen yet
    showThreat(QStringLiteral("virus.exe"), [this] {
        EXPECT_TRUE(panel->isVisible());
        // peligro_op_re_Click turns remembering off, so the second showing is answered by its
        // script as well.
        panel->peligro_op_re_Click(); // option off again
        panel->peligro_cmd_ignorar->click();
    });
    showThreat(QStringLiteral("virus.exe"), [this] {
        EXPECT_TRUE(panel->isVisible());
        panel->peligro_cmd_ignorar->click();
    });
    // Both scripted answers were consumed, so each showing waited for a user.
    EXPECT_TRUE(desktop.scriptUsedUp());
}

TEST_F(PanelRemediesTest, TheCompletionPageIsNotAnsweredByTheRememberedRemedy) {
    drive.write("virus.exe", "1");
    showThreat(QStringLiteral("virus.exe"), [this] {
        panel->peligro_op_re1_Click();
        panel->peligro_cmd_eliminar->click();
    });
    QStringList pages;
    closeNextShowing(pages);
    // The completion page is closed by the script with its own button; the remembered Delete does
    // not answer it.
    Mostrar_Terminado(contexto);
    EXPECT_EQ(pages, QStringList{"ok"});
    EXPECT_TRUE(desktop.msgBoxes().empty());
}

} // namespace
} // namespace qv::test
