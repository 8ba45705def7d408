#pragma once
// The points where the two scanner builds differ, in one place. The scanner
// quorvex is this class as it stands; the device-scan build qvguard derives
// from it and overrides what it does differently. The main window asks its
// variant at each of these points and nowhere else.
#include "scanner/idioma.h"
#include "scanner/self_update.h"

#include <QString>

namespace qv {

class frmindex;

class Variante {
public:
    virtual ~Variante() = default;

    // The main window's caption, the same in every language.
    virtual QString titulo() const;
    // Which build the language tables fill the message table for.
    virtual ScannerBuild build() const { return ScannerBuild::quorvex; }

    // Whether the build has the WARDSWEEP tray watch: its scan-page choice and
    // icon, the watch on minimising, the tray notices over the window.
    virtual bool tieneWardsweep() const { return true; }
    // The interval of the timer `wardsweep` and what its tick does: here the
    // watch's check of autorun.inf.
    virtual int intervaloWardsweep() const { return 5000; }
    virtual void wardsweepTick(frmindex& ventana);

    // The boot-check choice of the scan page.
    virtual void arranqueClick(frmindex& ventana);

    // The tick of the timer `update`, 3000 ms after a start that found a
    // self-update pending: here the clean-up of the old program file.
    virtual void updateTick(frmindex& ventana);
    // What an update fetches from the update server and how it stages the new
    // program file: here "/quorvex.exe", written as "Quorvex <version>.exe".
    virtual UpdateFlavour actualizacion() const { return quorvexUpdateFlavour(); }

    // The last start-up step: the program root. Here the program's own folder.
    virtual void fijarCarpetaPrograma(frmindex& ventana);
};

} // namespace qv
