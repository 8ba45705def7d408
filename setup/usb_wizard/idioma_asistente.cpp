// The wizard's texts in its six languages. Where a text is made of several
// pieces, they stand side by side below and are joined with nothing between.
#include "setup/usb_wizard/idioma_asistente.h"

namespace qv::usb {
namespace {

// Each language method runs these steps in order: the window caption, the captions of atras,
// siguiente and cancelar, the tooltips of actulizar and ayuda, then the messages. Every step lists
// its six texts in one fixed language order. Message numbers index mensajes (kMensajes, 18): 0 to
// 1 are the welcome page, 2 to 3 the drive page, 4 the help box, 5 the installing title, 6 the box
// for a drive that is not removable, 7 to 10 the install step lines, 11 to 12 the done line and
// hint, 13 to 14 the final page, 15 Cancel's caption there, 16 the install error box and 17 the
// quit question.
constexpr LanguageStep kPasos[] = {
    windowCaption(kFrmindex,
                  {"Instalación de Quorvex", "Installing Quorvex", "Instalação de Quorvex",
                   "Installation von Quorvex", "Installazione di Quorvex", "Installation de Quorvex"}),
    caption(kFrmindex, "atras", {"< Atrás", "<Back", "< Atrás", "< Hinter", "< Dietro a", "< Derrière"}),
    caption(kFrmindex, "siguiente",
            {"Siguiente >", "Next>", "Seguindo >", "Gefolgschaft >", "Seguendo >", "Suivre >"}),
    caption(kFrmindex, "cancelar",
            {"Cancelar", "Cancel", "Cancelar", "Um abzusagen", "Annullare", "Annuler"}),
    tooltip(kFrmindex, "actulizar",
            {"Actualizar", "Refresh", "Atualizar", "Um zu befördern", "Promuovere", "Améliorer"}),
    tooltip(kFrmindex, "ayuda", {"Ayuda", "Help", " ajudas", "Hilfen", " aiuto", "Aides"}),
    message(0, {"Bienvenido al asistente de instalación de Quorvex"
                "\r\n",
                "Welcome to the wizard of Quorvex"
                "\r\n",
                "Bem-vindo ao assistente de instalação de Quorvex"
                "\r\n",
                "Welcome zum Assistenten der Installation von Quorvex"
                "\r\n",
                "Benvenuto all'assistente di installazione di Quorvex"
                "\r\n",
                "Bienvenu à l'assistant d'installation de Quorvex"
                "\r\n"}),
    message(1, {"Conecte su dispositivo USB a un puerto, después de clic en siguiente",
                "Conecct your device to a port,after clicking Next",
                "Conecta o dispositivo deles USB para um porto, depois de clique seguindo",
                " Verbinden Sie ihr Gerät USB mit einem Hafen, nach Klicken im Folgen ",
                "Connette la loro apparecchiatura USB ad un porto, dopo clic nel seguire",
                "Connecte leur appareil USB à un port, après cliquez dans suivre"}),
    message(2, {"Seleccione su dispositivo USB e Icono de seguridad", "Select your device and security Icon",
                "Seleciona o dispositivo deles USB e Ícone de segurança",
                " Wählen Sie ihren Gerät usb und Ikone der Sicherheit aus ",
                "Seleziona la loro apparecchiatura USB ed Icona della sicurezza",
                "Sélectionne leur appareil USB et Icône de sécurité"}),
    message(3, {"Después de clic en siguiente", "After clicking next", "depois de clique seguindo",
                "nach Klicken im Folgen", "dopo clic nel seguire", "après cliquez dans suivre"}),
    message(4, {"A todos los dispositivos se les asigna una letra"
                " para conocer la letra de su dispositivo siga estos pasos"
                "\r\n"
                " De clic en Inicio > MiPc > Vea que letra se le asigno a su dispositivo",
                "All devices are assigned a letter"
                " para conocer la letra de su dispositivo siga estos pasos"
                "\r\n"
                " Click Start> My Pc> Look at that point you attach to your device",
                "a todos os dispositivos eles são nomeados uma carta para saber a carta do dispositivo deles "
                "segue estes passos"
                "\r\n"
                " De trinco em Começo > Meu Pc > Vê aquela carta é nomeada a seu dispositivo",
                "Zu allen Geräten dass ihnen ein Brief beauftragt wird, den Brief von ihrem Gerät zu wissen, "
                "folgt es diesen Schritte"
                "\r\n"
                " Von Klicken an Beginning> Mein Pc> Sehen Sie, dass Brief zu seinem Gerät festgesetzt wird",
                "A tutte le apparecchiature loro sono assegnati una lettera per sapere la lettera della loro "
                "apparecchiatura segue questi passi"
                "\r\n"
                " Di clic in Inizio > Il mio Pc >Veda che la lettera è assegnata alla sua apparecchiatura",
                "À tous les appareils ils sont assignés une lettre pour savoir la lettre de leur appareil il "
                "suit ces pas"
                "\r\n"
                " De déclic dans commencement >Mon Pc > Voyez cette lettre est assignée à son appareil "}),
    message(5, {"Instalación en progreso", "Installation in Progress", "Instalação em desenvolvimento",
                "Installation im Gange", "Installazione in progresso", "Installation en cours"}),
    message(6, {"Seleccione un dispositivo de almacenamiento USB valido", "Select a USB storage valid",
                "Seleciona um dispositivo de armazenamento USB valido",
                " Wählen Sie einer Speichereinheit USB aus, gewesen wert ",
                "Seleziona un'apparecchiatura di deposito USB valso",
                "Sélectionne un appareil du stockage USB valu"}),
    message(7, {"Verificando estado...", "Verifying state ...", "Verificando estado...",
                "Das Verifizieren von Staat...", "Verificando stato...", "Vérifier l'état..."}),
    message(8, {"Creando archivo de seguridad...", "Creating file security ...",
                "Criando arquivo de segurança...", "Akte der Sicherheit schaffend...",
                "Creando archivio della sicurezza...", "Créer dossier de sécurité..."}),
    message(9, {"Copiando icono de seguridad...", "Copying security icon ...", " cópia ícone de segurança...",
                "Ikone der Sicherheit kopierend...", "icona Copiativa della sicurezza...",
                "Copier icône de sécurité..."}),
    message(10, {"Copiando Quorvex...", "Copying Quorvex ...", "cópia De Quorvex...",
                 "Das Kopieren von Quorvex...", "Quorvex Copiativo...", "Copier Quorvex..."}),
    message(11, {"Instalación Completa", "Install Complete", "Instalação Completa",
                 "Vollständige Installation", "Installazione Completa", "Installation Complète"}),
    message(12, {"La instalación a terminado de clic en siguiente para continuar",
                 "The installation finished click next to continue",
                 "A instalação tinha terminado de trinco seguindo para continuar",
                 "die Installation hatte von Klicken darauf geendet, zu folgen, um fortzusetzen",
                 "L'installazione aveva finito di clic nel seguire continuare",
                 "L'installation avait fini de déclic dans suivre pour continuer"}),
    message(13, {"Quorvex instalado con éxito", "Quorvex successfully installed",
                 "Quorvex instalou com sucesso", "Quorvex installierte mit Erfolg",
                 "Quorvex installò con successo", "Quorvex installé avec succès"}),
    message(14,
            {"Realice un análisis a su dispositivo USB ahora mismo", "Do an analysis to your stick today!",
             "Leva a cabo uma análise agora mesmo ao dispositivo deles USB",
             "Führen Sie im Moment zu ihrem Gerät USB eine Analyse durch",
             "Eseguo adesso un'analisi alla loro apparecchiatura USB",
             "Emporte maintenant une analyse à leur appareil USB"}),
    message(15, {"Finalizar", "Finish", "Concluir", "zu schließen", "Concludere", "Conclure"}),
    message(
        16,
        {"Error al crear o copiar archivos, tal vez no se encuentran los archivos, su dispositivo"
         " esta lleno o esta protegido contra escritura. la instalación no puede continuar",
         "Error creating or copying files, may not find files, your device"
         "This is full or write-protected. Installation can not continue",
         "Erro ao criar ou talvez para copiar arquivos, eles não são os arquivos, o dispositivo deles este "
         "cheio ou isto protegeu contra escrever. a instalação não pode continuar",
         "Fehler, wenn vielleicht schaffend oder Akten zu kopieren, sind sie nicht die Akten, ihr Gerät, das "
         "dieses volle oder dies gegen Schreiben schützte. die Installation kann nicht fortsetzen",
         "Errore quando creando o copiare archivi, loro non sono forse gli archivi, la loro apparecchiatura "
         "questo pieno o questo protesse contro scrivendo. l'installazione non può continuare",
         "Erreur quand créer ou peut-être ils ne sont pas les dossiers pour copier des dossiers, leur "
         "appareil ce plein ou cela a protégé contre écrire. L’installation ne peut pas continuer"}),
    message(17,
            {"La instalación no ha terminado ¿ Quiere salir ?",
             "The facility has not ended Do you want to quit?", "A instalação não terminou ¿ Quer partir?",
             "Hat die Installation nicht geendet, ¿Sie wollen gehen?",
             "installazione non ha finito ¿ Voglio andare via?",
             " L'installation n'a pas fini ¿Voulez-vous partir? "}),
};

// The picker's rows in list order. Each row names the Idioma to apply and the clave that Form_Load
// stores in lenguaje, which crearArchivos writes as quorvex.ini's line. The order differs from the
// text lists in kPasos: the Idioma value, not the position, picks the language. Row 0, Spanish, is
// the row frmidioma selects when none is chosen.
constexpr EntradaIdioma kEntradas[] = {
    {"Spanish", Idioma::spanish, "spanish"}, {"Deutsch", Idioma::deutsch, "deutsch"},
    {"English", Idioma::english, "english"}, {"French", Idioma::french, "french"},
    {"Italian", Idioma::italian, "italian"}, {"Portuguese", Idioma::portuguese, "portuguese"},
};

} // namespace

// The span views the static table directly, so it stays valid for the program's whole run.
std::span<const LanguageStep> pasosDeIdioma() {
    return kPasos;
}

// frmidioma adds one list row per entry in this order, so the list's rows and this table share
// their indexes.
std::span<const EntradaIdioma> entradasDelSelector() {
    return kEntradas;
}

// A linear search by the text shown in the picker; the first match is returned.
std::optional<EntradaIdioma> idiomaDeEntrada(const QString& entrada) {
    for (const EntradaIdioma& candidata : kEntradas) {
        // The comparison is exact, so "spanish" or " Spanish" finds no entry.
        if (entrada == QLatin1StringView(candidata.entrada)) {
            return candidata;
        }
    }
    // With no match, Form_Load applies no language and keeps lenguaje as it was.
    return std::nullopt;
}

} // namespace qv::usb
