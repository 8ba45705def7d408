/*
 * Holds the install menu's texts as one constant table of steps. The first step sets frmmenu's
 * window caption, and the rest set the captions of lbl_p1, lblinfousb, lblinfoguardian and
 * lbl_dudas, each with six texts. pasosDeIdioma hands the table out as a span, and every language
 * method of the menu runs it.
 */
#include "setup/menu/idioma_menu.h"

namespace qv::menu {
namespace {

// In every step the six texts stand in the order Spanish, English, Portuguese, German, Italian,
// French, the same order as the picker's buttons. The control names must match the object names
// frmmenu gives its controls, or a step finds nothing to set.
constexpr LanguageStep kPasos[] = {
    windowCaption(kFrmmenu,
                  {"Seleccione la opcion de instalacion", "Select the installation option",
                   "Escolha a opção de instalação", "Wählen Sie die Option",
                   "Selezionare la opzione di installazione", "Sélectionner l'option d'installation"}),
    caption(kFrmmenu, "lbl_p1",
            {"¿ Que desea hacer ?", "What do want?", "O que queremos?", "Was möchten Sie?",
             "Che cosa desidera?", "Qu'est-ce que voulez?"}),
    caption(kFrmmenu, "lblinfousb",
            {"Instalar Quorvex en mi dispositivo USB y tener proteccion en cualquier PC.",
             "Quorvex Install on my USB and have protection in any PC.",
             "Quorvex instalar no meu USB e tem proteção em qualquer PC.",
             "Quorvex Installation auf meinem USB-Schnittstelle und der Schutz in jedem PC.",
             "Quorvex Installare sul mio USB e protezione in un qualsiasi PC.",
             "Quorvex installation sur ma clé USB et d'une protection dans tous les PC."}),
    caption(kFrmmenu, "lblinfoguardian",
            {"Instalar Quorvex en mi PC, para poder analizar dispositivos que se conecten.",
             "Quorvex Install on my PC, so we can track that connect devices.",
             "Quorvex instalar no meu PC, para que possamos monitorar dispositivos que se conectam.",
             "Quorvex Installation auf meinem PC, damit wir können, dass die Geräte",
             "Quorvex Installare sul mio PC, in modo siamo in grado di collegare i dispositivi che traccia.",
             "Quorvex installation sur mon PC, afin que nous puissions suivre les dispositifs qui se "
             "connectent."}),
    caption(kFrmmenu, "lbl_dudas",
            {"¿ Tiene dudas ?, Visite el foro ayudarlo.", "Do you have any problem? Visit the forum to help.",
             "Você tem alguma dúvida? Visite o fórum para ajudar.",
             "Haben Sie irgendwelche Zweifel? Besuchen Sie das Forum zu helfen.",
             "Avete dubbi? Visita il forum per aiutare",
             "Avez-vous des doutes? Visitez le forum pour vous aider."}),
};

} // namespace

std::span<const LanguageStep> pasosDeIdioma() {
    // The table is constexpr with static storage, so the span stays valid for the whole run of the
    // program.
    return kPasos;
}

} // namespace qv::menu
