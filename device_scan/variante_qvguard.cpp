/*
 * Behaviour of the qvguard build for the shared scanner window. The load takes the hand-over and
 * either starts the one-shot device timer or disables the two scan choices. The timer tick then
 * clicks the boot check, which inspects the drive's autorun.inf and asks about a full scan. The
 * update timer completes a staged copy.
 */
#include "device_scan/variante_qvguard.h"

#include "device_scan/hand_over.h"
#include "device_scan/staged_update.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/desktop.h"
#include "scan/autorun.h"
#include "scan/contexto.h"
#include "scanner/frmindex.h"

#include <QTimer>

namespace qv {
namespace {

constexpr int kPreguntaDispositivo = 17;

} // namespace

UpdateFlavour qvguardUpdateFlavour() {
    // Whatever name is given, the download is saved as update.exe.
    return UpdateFlavour{QStringLiteral("/qvguard.exe"),
                         [](const QString&) { return QStringLiteral("update.exe"); },
                         UpdateFlavour::IniNames::StagedFile};
}

QString VarianteQvguard::titulo() const {
    return QStringLiteral("Quorvex Antivirus - [Guardian]");
}

void VarianteQvguard::wardsweepTick(frmindex& ventana) {
    // It runs once.
    ventana.wardsweep->stop();
    // The timer was stopped first, so the check and its question box run once even if the click
    // takes longer than the interval.
    ventana.escaner_lbl_arranque_Click();
}

void VarianteQvguard::arranqueClick(frmindex& ventana) {
    Contexto& contexto = ventana.contexto();
    // carpeta_programa is the drive root that fijarCarpetaPrograma set from the hand-over.
    Analizar_Autorun(contexto, contexto.carpeta_programa);
    const int answer =
        contexto.desktop->MsgBox(contexto.mensajes[kPreguntaDispositivo], MsgBoxQuestion | MsgBoxYesNo);
    // Any answer other than Yes, including closing the box, skips the full scan.
    if (answer == MsgBoxYes) {
        ventana.escaner_lbl_completo_Click();
    }
}

void VarianteQvguard::updateTick(frmindex& ventana) {
    // It runs once.
    ventana.update->stop();
    finishStagedUpdate(ventana.contexto());
}

void VarianteQvguard::fijarCarpetaPrograma(frmindex& ventana) {
    const HandOver handOver = takeHandOver(ventana.contexto().app_path);
    // A hand-over without a line names no drive: checking it would address the
    // autorun.inf of whatever drive is current, so it counts as none.
    if (handOver.namesADrive()) {
        ventana.wardsweep->start();
    } else {
        ventana.escaner_lbl_arranque->setEnabled(false);
        ventana.escaner_lbl_completo->setEnabled(false);
    }
    // Set even when empty, so a run without a hand-over has no folder to protect.
    ventana.contexto().carpeta_programa = handOver.linea;
}

} // namespace qv
