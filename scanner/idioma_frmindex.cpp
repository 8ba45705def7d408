// The captions of the main window and the addresses of its two language-bound
// links.
#include "components/maker_site.h"
#include "scanner/idioma.h"
#include "scanner/idioma_tablas.h"

namespace qv {
namespace {

// joinText builds each text at compile time. These are namespace-scope constexpr objects with
// static storage duration, so the .data() pointers the table below takes from them stay valid for
// the whole run. This one is the Spanish caption of lbl_publicidad: the advertiser's name constant
// followed by a fixed Spanish tagline.
constexpr auto kAdvertisingSpanish = joinText(sitio::kAnunciante, " - DESARROLLO WEB, HOSTING, DOMINIOS");
// What the search results page is advertised with outside Spanish and English.
constexpr char kSearchAdvert[] = "Download Kaspersky, Mc Afee, Norton and more free";
// The address lbl_publicidad opens in Spanish only: the advertiser's site constant with a slash
// appended. Spanish pairs it with kAdvertisingSpanish. English pairs kSearchResults with its own
// caption, and the last four languages pair it with kSearchAdvert.
constexpr auto kAdvertiserHome = joinText(sitio::kSitioAnunciante, "/");
// The address the five non-Spanish languages open from lbl_publicidad. It joins the search
// endpoint constant, a fixed query for antivirus, the advertiser identifier as client, ISO-8859-1
// for input and output, a percent-encoded style parameter kept as one literal, and hl=en. Every
// one of those languages therefore asks for the results page in English. The query pieces are
// adjacent string literals, so they reach joinText as a single argument; each piece must keep its
// own ampersand or two parameters run together.
constexpr auto kSearchResults = joinText(
    sitio::kBuscador, "/custom?q=antivirus&sa=Buscar&client=", sitio::kIdentificadorAnunciante,
    "&forid=1&ie=ISO-8859-1&oe=ISO-8859-1"
    "&cof=GALT%3A%230066FF%3BGL%3A1%3BDIV%3A%23003366%3BVLC%3A009900%3BAH%3Acenter%3BBGC%3AFFFFFF%3BLBGC%"
    "3A003366%3BALC%3A009933%3BLC%3A009933%3BT%3A000000%3BGFNT%3A000000%3BGIMP%3A000000%3BFORID%3A1%3B"
    "&hl=en");
// The forum boards lbl_foro opens, each the maker's site constant plus a board path. Board 3
// serves Spanish, board 26 serves Portuguese, and board 25 serves English, German, Italian and
// French, as the address step below assigns them.
constexpr auto kForumSpanish = joinText(sitio::kEmpresa, "/foro/index.php/board,3.0.html");
// Portuguese alone has its own board, so it takes the third of the six entries in the address
// step.
constexpr auto kForumPortuguese = joinText(sitio::kEmpresa, "/foro/index.php/board,26.0.html");
constexpr auto kForumOthers = joinText(sitio::kEmpresa, "/foro/index.php/board,25.0.html");

// Run first in kTableOrder. Each step names a window, the objectName of a control below it, and
// six texts in kLanguageKeys order (spanish, english, portuguese, deutsch, italian, french). The
// name must match the control's objectName exactly, and the first failing step ends the whole run,
// leaving messages 0 to 3 and every later window as they were. The address steps fill the property
// that lbl_publicidad and lbl_foro open, not a caption. captionThenSuffix marks the two
// signature-version labels, whose texts are a prefix. Menu and page titles repeat the same texts,
// and each copy is edited on its own.
constexpr LanguageStep kLinkAndPageSteps[] = {
    caption(kFrmindex, "lbl_publicidad",
            {kAdvertisingSpanish.data(), "Antivirus, AntySpyware. Kaspersky, Norton FREE!", kSearchAdvert,
             kSearchAdvert, kSearchAdvert, kSearchAdvert}),
    address(kFrmindex, "lbl_publicidad",
            {kAdvertiserHome.data(), kSearchResults.data(), kSearchResults.data(), kSearchResults.data(),
             kSearchResults.data(), kSearchResults.data()}),
    address(kFrmindex, "lbl_foro",
            {kForumSpanish.data(), kForumOthers.data(), kForumPortuguese.data(), kForumOthers.data(),
             kForumOthers.data(), kForumOthers.data()}),
    caption(kFrmindex, "lbl_paypal", {"Donar", "Donate", "Doações", "Spenden", "Donare", "Faire un don"}),
    caption(kFrmindex, "acercade_lbl_traducion",
            {"Traducción: español (original)", "Translation: English", "Tradução: português",
             "Übersetzung: Deutsch", "Traduzione: italiano", "Traduction: français"}),
    caption(kFrmindex, "lbl_menu_escaner", {"Escáner", "Scan", "Scan", "Scan", "Scan", "Scan"}),
    caption(kFrmindex, "lbl_menu_actualizaciones",
            {"Actualizaciones", "Updates", "Atualizações", "Updates", "Aggiornamenti", "Mises à jour"}),
    caption(kFrmindex, "lbl_menu_cuarentena",
            {"Cuarentena", "Quarantine", "Quarentena", "Quarantäne", "Quarantena", "Quarantine"}),
    caption(kFrmindex, "lbl_menu_muestras",
            {"Envió de muestras", "Send samples", "Enviar amostras", "Proben", "Invia i campioni",
             "Envoyer les échantillons"}),
    caption(kFrmindex, "lbl_menu_herramientas",
            {"Herramientas", "Tools", "Ferramentas", "Extras", "Strumenti", "Outils"}),
    caption(kFrmindex, "lbl_menu_acercade",
            {"Acerca de Quorvex", "About of Quorvex", "Acerca de Quorvex", "Über der Quorvex",
             "A proposito di", "A propos de Quorvex"}),
    caption(kFrmindex, "acercade_cmd_sitioweb",
            {"Visitar sitio Web", "Visit web site", "Visite site", "Visit Website", "Visita il sito web",
             "Visiter le site"}),
    caption(kFrmindex, "acercade_cmd_soporte",
            {"Soporte Técnico", "Technical Support", "Apoio Técnico", "Technische Unterstützung",
             "Assistenza tecnica", "support technique"}),
    captionThenSuffix(kFrmindex, "acercade_lbl_versionfirmas",
                      {"Versión actual de las firmas: ", "Signatures Version: ", "Assinaturas Versão:",
                       "Signaturen Version:", "Firme Version:", "Signatures, version:"}),
    caption(kFrmindex, "herramientas_lbl_titulo",
            {"Herramientas", "Tools", "Ferramentas", "Extras", "Strumenti", "Outils"}),
    caption(kFrmindex, "herramientas_optrestore_web",
            {"Optrestore, Recupera Opciones de Windows", "Optrestore, Recover Windows Options",
             "Optrestore, Recuperar Opções do Windows", "Optrestore, Wiederherstellen von Windows-Optionen",
             "Optrestore, Recover Opzioni di Windows", "Optrestore, Recover options de Windows"}),
    caption(kFrmindex, "herramientas_drivefree",
            {"Drivefree, Desbloquea cualquier unidad de almacenamiento", "Drivefree, Unlock any storage unit",
             "Drivefree, Unlock de qualquer unidade de armazenamento",
             "Drivefree, Unlock jede Lagerung-Einheit", "Drivefree, unità di storage Sblocca qualsiasi",
             "Drivefree, de déblocage, toute unité de stockage"}),
    caption(kFrmindex, "herramientas_stickreveal",
            {"Stickreveal, Muestra Todos los archivos ocultos", "Stickreveal, Show All Hidden Files",
             "Stickreveal, Mostrar todos os arquivos ocultos",
             "Stickreveal, alle versteckten Dateien anzeigen", "Stickreveal, Mostra tutti i file nascosti",
             "Stickreveal, Tous les fichiers cachés"}),
    caption(kFrmindex, "herramientas_autohalt",
            {"Autohalt, Desactiva la ejecución de Autorun.inf",
             "Autohalt, Disable the execution of Autorun.inf",
             "Autohalt, desativar a execução de Autorun.inf",
             "Autohalt, Deaktivieren Sie die Ausführung von Autorun.inf ",
             "Autohalt, disattivare l'esecuzione di Autorun.inf",
             "Autohalt, Désactiver l'exécution de Autorun.inf"}),
    caption(kFrmindex, "herramientas_stickdress",
            {"Stickdress, Personaliza tu USB con fondos y colores",
             "Stickdress, Customize Your USB backgrounds and colors",
             "Stickdress, personalizar sua origens USB e cores",
             "Stickdress, anpassen USB Hintergründe und Farben",
             "Stickdress, Personalizza il tuo USB sfondi e colori",
             "Stickdress, Personnaliser USB vos arrière-plans et couleurs"}),
    caption(kFrmindex, "herramientas_stickmedic",
            {"Stickmedic, Vacuna tu dispositivo contra futuras infecciones",
             "Stickmedic, your device vaccine against future infections",
             "Stickmedic, o seu dispositivo de vacina contra futuras infecções",
             "Stickmedic, Ihr Gerät Impfstoff gegen zukünftige Infektionen",
             "Stickmedic, il dispositivo di vaccino contro le infezioni futuro",
             "Stickmedic, à votre périphérique de vaccins contre les infections futures,"}),
    caption(kFrmindex, "muestras_lbl_titulo",
            {"Envió de muestras", "Send sample", "Enviar amostra", "Senden Probe", "Invia campione",
             "Envoyer un échantillon"}),
    caption(kFrmindex, "muestras_lbl_ruta",
            {"Seleccione un archivo", "Select file", "Selecione o arquivo", "Wählen Sie die Datei",
             "Seleziona il file", "Sélectionner le fichier"}),
    caption(kFrmindex, "muestras_cmd_enviar",
            {"Enviar muestra", "Send Sample", "Enviar Amostra", "Senden Sample", "Invia Campione",
             "Envoyer un échantillon"}),
    caption(kFrmindex, "cuarentena_lbl_titulo",
            {"Cuarentena", "Quarantine", "Quarentena", "Quarantäne", "Quarantena", "Quarantine"}),
    caption(kFrmindex, "cuarentena_lbl_abrir",
            {"Abrir carpeta contenedora", "Open content folder", "Abrir conteúdo pasta",
             "Open Content Ordner", "Apri cartella", "Ouvrir le dossier de contenu"}),
    caption(kFrmindex, "cuarentena_cmd_eliminar",
            {"Eliminar archivo", "Delete File", "Eliminar Ficheiro", "Datei löschen", "Elimina file",
             "Supprimer les fichiers"}),
    caption(kFrmindex, "cuarentena_cmd_agregar",
            {"Agregar archivo", "Add File", "Adicionar Arquivo", "Datei hinzufügen", "Aggiungi file",
             "Ajouter un fichier"}),
    caption(kFrmindex, "cuarentena_cmd_enviar",
            {"Enviar muestra", "Send Sample", "Enviar Amostra", "Senden Sample", "Invia Campione",
             "Envoyer un échantillon"}),
    caption(kFrmindex, "actualizaciones_lbl_titulo",
            {"Actualizaciones", "Updates", "Atualizações", "Updates", "Aggiornamenti", "Mises à jour"}),
    captionThenSuffix(kFrmindex, "actualizaciones_lbl_firmasversion",
                      {"Versión actual de las firmas: ", "Signatures Version: ", "Assinaturas Versão:",
                       "Signaturen Version:", "Firme Version:", "Signatures, version:"}),
    caption(kFrmindex, "actualizaciones_cmd_actualizar",
            {"Actualizar", "Update", "Update", "Update", "Aggiorna", "Update"}),
};

// The scan page's captions are kept apart from the steps above because kTableOrder runs the update
// messages (slots 0 to 3) between the two groups, so these are applied third. escaner_lbl_titulo
// repeats the lbl_menu_escaner texts, and a change to one does not reach the other.
constexpr LanguageStep kScanPageSteps[] = {
    caption(kFrmindex, "escaner_lbl_titulo", {"Escáner", "Scan", "Scan", "Scan", "Scan", "Scan"}),
    caption(kFrmindex, "escaner_lbl_arranque",
            {"Analizar solo el arranque de este dispositivo.", "Scan only the start of this device.",
             "Verificar apenas o início desse dispositivo", "Scan nur der Anfang von diesem Gerät.",
             "Scan solo l'inizio di questo dispositivo.", "Scan que le début de ce dispositif."}),
    caption(kFrmindex, "escaner_lbl_completo",
            {"Analizar completamente este dispositivo.", "Scan full this device.",
             "varredura completa este dispositivo.", "Scan vollständige diesem Gerät.",
             "scansione completa questo dispositivo.", "Scan complète ce dispositif."}),
    caption(kFrmindex, "escaner_lbl_perzonalizado",
            {"Análisis personalizado", "Custom scan", "Custom scan", "Benutzerdefiniertes Scannen",
             "scansione personalizzata", "Custom scan"}),
    caption(kFrmindex, "escaner_lbl_wardsweep",
            {"Activar sistema WARDSWEEP", "On system WARDSWEEP", "No sistema de WARDSWEEP",
             "Ein System-WARDSWEEP", "Il sistema di WARDSWEEP", "Le système de WARDSWEEP"}),
};

} // namespace

// Handed to kTableOrder in idioma.cpp as the first group. The span views the constexpr array, so
// no step is copied.
std::span<const LanguageStep> frmindexLinkAndPageSteps() {
    return kLinkAndPageSteps;
}
// The third group in kTableOrder, after updateMessageSteps.
std::span<const LanguageStep> frmindexScanPageSteps() {
    return kScanPageSteps;
}

} // namespace qv
