// The captions of the alert panel's threat, completion and samples pages.
#include "scanner/idioma.h"
#include "scanner/idioma_tablas.h"

namespace qv {
namespace {

// The fifth group in kTableOrder, after the scan window's captions. This group holds the first
// step that names kFrmpanel, so it is where the alert panel gets created. Moving a kFrmpanel step
// into an earlier group would move that creation earlier too. The texts follow kLanguageKeys
// order, as in the other tables.
constexpr LanguageStep kThreatSteps[] = {
    caption(kFrmpanel, "peligro_lbl_titulo",
            {"¡ Virus Detectado !", "¡ Virus Detected !", "¡Vírus Detectado!", "¡Virus-Alarm!",
             "¡Virus Riconosciuto!", "¡Virus détecté!"}),
    caption(kFrmpanel, "peligro_cmd_ignorar",
            {"Ignorar", "Ignore", "Ignorar", "Ignorieren", "Ignora", "Ignorer"}),
    caption(kFrmpanel, "peligro_cmd_eliminar",
            {"Eliminar", "Delete", "Apagar", "Löschen", "Cancella", "Supprimer"}),
    caption(kFrmpanel, "peligro_cmd_cuarentena",
            {"Mover a cuarentena", "Move to quarantine", "Mover para quarentena", "In Quarantäne",
             "Sposta in quarantena", "Déplacer vers la quarantaine"}),
    caption(kFrmpanel, "peligro_lbl_recordar",
            {"Recordar acción, para próximas detenciones.", "Remember action, for upcoming arrests.",
             "Lembre-se de Ação para o próximo detenção.",
             "Denken Sie daran, Maßnahmen für die nächste Verhaftung.",
             "Ricorda di azione per i prossimi arresto.",
             "    N'oubliez pas d'action pour la prochaine arrestation."}),
    caption(kFrmpanel, "ok_cmd_aceptar", {"Aceptar", "Ok", "Ok", "OK", "Ok", "Ok"}),
};

// The samples page's captions, applied seventh, after scanMessageSteps has filled slots 4 to 15. A
// step that fails among those messages leaves these captions as they were. envia_send repeats the
// main window's send-sample texts, and envia_close repeats message 10; each is a separate copy.
constexpr LanguageStep kSamplesSteps[] = {
    caption(kFrmpanel, "envio_title",
            {"Envié estos archivos por favor, estos serán analizados en Quorvex Lab, ya que según Quorvex "
             "estos archivos podrían ser virus.",
             "Please send these files, these will be analyzed in Quorvex Lab, since according Quorvex of "
             "these files could be viruses.",
             "Por favor, envie estes ficheiros, estas serão analisadas em Quorvex Lab, pois, segundo Quorvex "
             "destes arquivos pode ser vírus.",
             "Bitte senden Sie diese Dateien, werden diese analysiert Quorvex Lab, da nach Quorvex dieser "
             "Dateien könnten Viren.",
             "Si prega di inviare i file, questi saranno analizzati in Quorvex Lab, in quanto secondo "
             "Quorvex di questi file potrebbero essere virus.",
             "S'il vous plaît envoyer ces fichiers, ils seront analysés dans un laboratoire de Quorvex, "
             "Quorvex puisque, selon un de ces fichiers peuvent être des virus."}),
    caption(kFrmpanel, "envia_close", {"Cerrar", "Close", "Fechar", "Schließen", "Chiudi", "Fermer"}),
    caption(kFrmpanel, "envia_send",
            {"Enviar Muestra", "Send Sample", "Enviar Amostra", "Senden Sample", "Invia Campione",
             "Envoyer un échantillon"}),
};

} // namespace

// Fifth group of kTableOrder; the span views the constexpr array without copying it.
std::span<const LanguageStep> frmpanelThreatSteps() {
    return kThreatSteps;
}
// Seventh group of kTableOrder, after the scan messages.
std::span<const LanguageStep> frmpanelSamplesSteps() {
    return kSamplesSteps;
}

} // namespace qv
