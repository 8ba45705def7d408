// The captions of the scan window. The four counters' captions end in a blank
// in Spanish and English because the window appends its figures to them.
#include "scanner/idioma.h"
#include "scanner/idioma_tablas.h"

namespace qv {
namespace {

constexpr LanguageStep kSteps[] = {
    caption(kFrmscan, "lbl_archivo",
            {"Escaneando: ", "Scanning: ", "Scanning", "Scanning", "Scansione:", "balayage"}),
    caption(kFrmscan, "lbl_archivosanalizados",
            {"Archivos analizados: ", "Files analyzed: ", "Arquivos analisados:", "Dateien analysiert:",
             "file analizzato:", "Fichiers analysés:"}),
    caption(kFrmscan, "lbl_eventos",
            {"Historial del análisis", "History of analysis", "História de análise", "Geschichte der Analyse",
             "Storia di analisi", "Histoire de l'analyse"}),
    caption(kFrmscan, "lbl_virus",
            {"Virus detectados: ", "Virus detected: ", "Vírus detectado:", "Virus erkannt:",
             "Virus rilevato:", "Virus détecté"}),
    caption(kFrmscan, "cmd_pausar", {"Pausar", "Pause", "Pausa", "Pause", "Pausa", "Pause"}),
    caption(kFrmscan, "cmd_cancelar", {"Cancelar", "Cancel", "Cancelar", "Abbrechen", "Annulla", "Annuler"}),
    caption(kFrmscan, "lbl_inicio", {"Inicio: ", "Start: ", "Start:", "Start:", "Start:", "Start"}),
    caption(kFrmscan, "lbl_finalizado",
            {"Finalizo: ", "Finish: ", "Fim:", "Fertig stellen", "Fine:", "Terminer"}),
};

} // namespace

std::span<const LanguageStep> frmscanSteps() {
    return kSteps;
}

} // namespace qv
