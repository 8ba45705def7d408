#pragma once
// qvguard, the device-scan build of the scanner. The guardian starts it from its
// folder on a PC for a drive just attached: the drive, handed over in
// estado.ini, becomes the folder it protects; half a second after load it checks
// the drive's autorun.inf and offers to scan the whole drive. It has no tray
// watch, and it updates itself through a staged copy, update.exe, which
// replaces qvguard.exe when it starts.
#include "scanner/variante.h"

namespace qv {

// "/qvguard.exe", written as update.exe, update.ini naming update.exe.
UpdateFlavour qvguardUpdateFlavour();

class VarianteQvguard : public Variante {
public:
    QString titulo() const override;
    ScannerBuild build() const override { return ScannerBuild::qvguard; }

    bool tieneWardsweep() const override { return false; }
    // The one-shot device check, 500 ms after a load that took a hand-over.
    int intervaloWardsweep() const override { return 500; }
    void wardsweepTick(frmindex& ventana) override;

    // The boot check, then the question whether to scan the whole drive.
    void arranqueClick(frmindex& ventana) override;

    // The staged copy over qvguard.exe.
    void updateTick(frmindex& ventana) override;
    UpdateFlavour actualizacion() const override { return qvguardUpdateFlavour(); }

    // The handed-over drive, or empty without a hand-over; then the boot-check
    // and full-scan choices stay disabled for the whole run.
    void fijarCarpetaPrograma(frmindex& ventana) override;
};

} // namespace qv
