/*
 * Holds the tray window's texts as two constant tables of language steps. The first holds the
 * tooltip and the close question, each row naming its slot. The second holds the eight menu
 * captions, each row naming the window kVentana and an item's objectName. Both tables use the same
 * six-column language order. The accessors hand the tables out as spans over static storage, so
 * callers neither own nor copy them.
 */
#include "guardian/textos_bandeja.h"

namespace qv::guardian {
namespace {

// Columns: spanish, english, portuguese, deutsch, italian, french. Blanks at
// the ends belong to the texts.
constexpr LanguageStep kTextos[] = {
    message(kTextoIcono, {"Quorvex Guardian Tiempo Real Activado", "Quorvex Antivirus - Guardian Activo",
                          "Quorvex Guardian Real Time On", "Quorvex Wächter Real Time On",
                          "Quorvex Guardian Real Time On", "Quorvex temps réel Le Gardien"}),
    message(kPreguntaCerrar, {"¿ Seguro que desea desactivar la proteccion en tiempo real ?",
                              "Are you sure you want to disable the protection in real time?",
                              "Tem certeza que deseja desativar a proteção em tempo real?",
                              "Sind Sie sicher, dass Sie wollen, deaktivieren Sie den Schutz in Echtzeit?",
                              "Sei sicuro di voler disabilitare la protezione in tempo reale?",
                              "Etes-vous sûr de vouloir désactiver la protection en temps réel?"}),
};

// The Spanish captions are the design captions.
constexpr LanguageStep kCaptions[] = {
    caption(kVentana, "blog",
            {"Blog de Quorvex Lab", "Quorvex Lab Blog", "Quorvex Lab Blog", "Quorvex Lab Blog",
             "Quorvex Lab Blog", "Quorvex Blog Lab"}),
    caption(kVentana, "web",
            {"Visitar Sitio Web", "Quorvex Web Site", "Quorvex Web Site", "Quorvex Webseite",
             "Quorvex Sito Web", "Quorvex site Web"}),
    caption(kVentana, "soporte",
            {"Soporte Tecnico", "Technical Support", "Suporte Técnico", "Technical Support",
             "Assistenza tecnica", "Assistance technique"}),
    caption(kVentana, "colabora",
            {"Colaborar con Quorvex", "Donate to Quorvex", "Doações para Quorvex", "Spenden zu Quorvex",
             "Collabora a Quorvex", "Dons à Quorvex"}),
    caption(kVentana, "terminar",
            {"Activar Guardian", "Disable Real Time Protection", "Desativar Real Time Protection",
             "Deaktivieren Real Time Protection", "Disattiva Real Time Protection",
             "Désactiver la protection en temps réel"}),
    caption(kVentana, "abrirguardian",
            {"Mostrar Quorvex Antivirus", "Open Guardian", " Abra Guardian", " Öffnen Sie Guardian",
             " Apra Guardian", "Ouvrez Guardian"}),
    caption(kVentana, "actualizar",
            {"Actualizar Firmas", "Update Signatures", " Actualização Signature", " Update Signature",
             " Aggiornamento Signature", "Mise à jour Signature"}),
    caption(kVentana, "ocultar",
            {"Ocultar Menu", "Hide Menu", "Hide Menu", "Hide Menu", "Hide Menu", "Hide Menu"}),
};

} // namespace

// The span covers the two rows for the slots below kTextosBandeja, and it stays valid for the
// whole run.
std::span<const LanguageStep> textosBandeja() {
    return kTextos;
}

// Eight rows in the order the menu items are set; the first column holds the Spanish design
// captions.
std::span<const LanguageStep> captionsMenu() {
    return kCaptions;
}

} // namespace qv::guardian
