/*
 * Gives the default build's answers at the points where the builds differ: its caption, the watch
 * tick, the boot check on the program root, the one-shot post-update clean-up, and the program
 * root set to the program's own folder.
 */
#include "scanner/variante.h"

#include "scan/contexto.h"
#include "scan/funciones.h"
#include "scanner/frmindex.h"
#include "scanner/self_update_cleanup.h"

#include <QTimer>

namespace qv {

QString Variante::titulo() const {
    return QStringLiteral("Quorvex Antivirus");
}

void Variante::wardsweepTick(frmindex& ventana) {
    ventana.vigilancia().tick();
}

void Variante::arranqueClick(frmindex& ventana) {
    Analizar_Autorun(ventana.contexto(), ventana.contexto().carpeta_programa);
}

void Variante::updateTick(frmindex& ventana) {
    // It runs once.
    ventana.update->stop();
    cleanUpAfterUpdate(ventana.contexto());
}

void Variante::fijarCarpetaPrograma(frmindex& ventana) {
    ventana.contexto().carpeta_programa = ventana.contexto().app_path;
}

} // namespace qv
