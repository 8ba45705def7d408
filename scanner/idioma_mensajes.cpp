// The message table's texts. Blanks at their ends are part of them: readers
// join a slot with other texts without adding any.
#include "scanner/idioma_tablas.h"

namespace qv {
namespace {

// Slots 0 to 3 of the 21-entry Mensajes array, applied as the second group of kTableOrder, right
// after the main window's link and page captions. Each message step writes the entry for the run's
// language into its slot number, which must stay within 0 to 20. None of the groups in kTableOrder
// writes slots 18 to 20, and a slot whose step is never reached keeps the text it had before the
// call. The 24-hour figure in slot 1 is written into all six texts, so changing it means editing
// each one.
constexpr LanguageStep kUpdateSteps[] = {
    message(0, {"Conectando con el servidor...", "Connecting to server...", "Conectando ao servidor ...",
                "Verbindung zum Server ...", "Connessione al server ...", "Connexion au serveur ..."}),
    message(
        1,
        {"Usted ya cuenta con la ultima versión de firmas de Quorvex, intente actualizar dentro de 24 Horas.",
         "You already have the latest version of signatures Quorvex, try to update within 24 hours.",
         "Você já tem a versão mais recente de assinaturas Quorvex, tente atualizar dentro de 24 horas.",
         "Sie haben bereits die neueste Version von Unterschriften Quorvex, versuchen zu aktualisieren "
         "innerhalb von 24 Stunden.",
         "Hai già l'ultima versione di firme Quorvex, tenta di aggiornare entro 24 ore.",
         "Vous avez déjà la dernière version de signatures Quorvex, essayez de mettre à jour dans les 24 "
         "heures."}),
    message(2, {"Error al conectar con el servidor compruebe que su firewall permita la conexión, revise su "
                "conexión a Internet o intente mas tarde.",
                "Failed to connect to the server verify that your firewall allows the connection, check your "
                "Internet connection or try later.",
                "Falha ao conectar ao servidor verificar se o firewall permite a conexão, verifique sua "
                "conexão com a Internet ou tente mais tarde",
                "Es konnte keine Verbindung zum Server überprüfen, ob Ihre Firewall ermöglicht den "
                "Anschluss, überprüfen Sie Ihre Internet-Verbindung oder versuchen Sie es später.",
                "Impossibile connettersi al server verifica che il tuo firewall permette la connessione, "
                "verificare la connessione a Internet o provare più tardi.",
                "Impossible de se connecter au serveur de vérifier que votre pare-feu permet la connexion, "
                "vérifiez votre connexion Internet ou réessayer plus tard."}),
    message(3, {"Descargando la versión de firmas: ", "Downloading Signatures: ", "Baixando Assinaturas:",
                "Herunterladen Unterschriften:", "Scaricamento Firme:", "Téléchargement Signatures:"}),
};

// Slots 4 to 15, applied sixth, after the alert panel's threat captions and before its samples
// captions. Slot 11 starts as well as ends with a blank in Spanish and English. Slot 10 repeats
// the panel's envia_close texts, and each copy is edited on its own. Slot 13 is the folder prompt
// and slot 14 the file prompt. A step that fails here stops the run before slot 16, so the
// signature-age warning keeps whatever text it had before.
constexpr LanguageStep kScanSteps[] = {
    message(4, {"El archivo infectado es: ", "The infected file is: ", "O arquivo infectado é o seguinte:",
                "Die infizierte Datei ist:", "Il file infetto è:", "Le fichier infecté est:"}),
    message(5, {"El virus detectado es: ", "The virus is detected:", "O vírus é detectado:",
                "Das Virus erkannt wird:", "Il virus viene rilevato:", "Le virus est détecté:"}),
    message(6, {"Para poder eliminar este virus, será necesario reiniciar el equipo, así Quorvex podrá "
                "eliminar el virus cuando su equipo vuelva a iniciar, por favor reinicie su equipo "
                "manualmente cuando el análisis termine.",
                "To remove this virus will require restarting the computer, so Quorvex can remove the virus "
                "if your computer then reboot, please reboot your computer manually when the analysis ends.",
                "Para remover esse vírus, será necessário reiniciar o computador, para Quorvex pode remover "
                "o vírus se, em seguida, reinicie o seu computador, por favor reinicie o seu computador "
                "manualmente quando a análise termina.",
                "So entfernen Sie diesen Virus müssen Sie den Computer neu starten, so Quorvex kann das "
                "Virus zu entfernen, wenn Sie Ihren Computer neu starten, dann erhalten Sie Ihren Computer "
                "manuell neu starten, wenn die Analyse beendet ist.",
                "Per rimuovere questo virus richiederà il riavvio del computer, in modo Quorvex si può "
                "rimuovere il virus se riavviare il computer, si prega di riavviare il computer manualmente "
                "quando l'analisi si conclude.",
                "Pour supprimer ce virus, il faudra redémarrer l'ordinateur, de sorte Quorvex peut supprimer "
                "le virus si votre ordinateur puis de redémarrer, s'il vous plaît redémarrer votre "
                "ordinateur manuellement lorsque l'analyse se termine."}),
    message(7, {"Análisis Terminado", "Analysis Completed", "Análise Concluída", "Analyse abgeschlossen",
                "Analisi Completato", "Analyse terminée"}),
    message(8, {"Quorvex ha terminado en análisis exitosamente.", "Quorvex completed the analysis.",
                "Quorvex concluída a análise.", "Quorvex Abschluss der Analyse.",
                "Quorvex completata l'analisi", "Quorvex terminé l'analyse."}),
    message(9, {"El nuevo sistema WARDSWEEP esta activado, este sistema detectara y destruirá a cualquier "
                "virus que trate de infectar su dispositivo mientras esta conectado a esta PC.",
                "The new system enabled WARDSWEEP this system to detect and destroy any viruses that try to "
                "infect your device while connected to the PC.",
                "O novo sistema permitiu WARDSWEEP este sistema para detectar e destruir quaisquer vírus que "
                "tentam infectar seu dispositivo quando estiver conectado ao PC.",
                "Das neue System ermöglicht WARDSWEEP dieses System zu erkennen und zerstören von Viren, die "
                "versuchen zu infizieren, während das Gerät mit dem PC verbunden.",
                "Il nuovo sistema ha consentito WARDSWEEP questo sistema per individuare e distruggere "
                "eventuali virus che tentano di infettare il dispositivo mentre si è connessi al PC.",
                "Le nouveau système a permis à WARDSWEEP ce système pour détecter et détruire les virus qui "
                "tentent d'infecter votre appareil lorsqu'il est connecté au PC."}),
    message(10, {"Cerrar", "Close", "Fechar", "Schließen", "Chiudi", "Fermer"}),
    message(11, {" contiene código malicioso de ", " contains malicious code ", "contém um código malicioso",
                 "enthält bösartigen Code", "contiene codice maligno ", "contient du code malveillant"}),
    message(12, {"El análisis ha sido pausado, presione aceptar para volver al análisis",
                 "The analysis has been paused, press OK to return to the analysis",
                 "A análise foi pausado, pressione OK para voltar para a análise",
                 "Die Analyse wurde angehalten, drücken Sie OK, um wieder auf die Analyse",
                 "L'analisi è stata messa in pausa, premere OK per tornare alla analisi",
                 "L'analyse a été mis en veille, appuyez sur OK pour revenir à l'analyse"}),
    message(13,
            {"Seleccione la carpeta que desea analizar", "Select the folder you want to analyze",
             "Selecione a pasta que pretende analisar", "Wählen Sie den Ordner, den Sie analysieren wollen",
             "Selezionare la cartella che si vuole analizzare",
             "Sélectionnez le dossier que vous souhaitez analyser"}),
    message(14, {"Seleccione el archivo a enviar", "Select the file to send.",
                 "Selecione o arquivo para enviar.", "Wählen Sie die Datei zu senden.",
                 "Seleziona il file da inviare.", "Sélectionnez le fichier à envoyer."}),
    message(
        15,
        {"¡ Virus Detectado !, este virus ya es reconocido por Quorvex Antivirus no es necesario enviarlo a "
         "Quorvex Lab, se recomienda eliminar este virus inmediatamente, este virus es reconocido como: ",
         "¡Virus Detected!, This virus is now recognized by Quorvex Antivirus is not necessary to send "
         "Quorvex Lab is recommended immediately removing this virus, this virus is known as:",
         "¡Vírus Detectado!, Este vírus é agora reconhecido por Quorvex antivírus não é necessário enviar "
         "Quorvex Lab é recomendada imediatamente remover este vírus, este vírus é conhecido como:",
         "¡Virus-Alarm!, Das Virus ist inzwischen von Quorvex Antivirus ist nicht notwendig, Quorvex Übung "
         "wird empfohlen, umgehend die Beseitigung dieses Virus, das Virus ist bekannt als:",
         "¡Virus Riconosciuto!, Questo virus è ormai riconosciuto da Quorvex Antivirus non è necessario "
         "inviare Quorvex Lab si raccomanda di rimuovere immediatamente questo virus, questo virus è "
         "conosciuto come:",
         "¡Virus détecté!, Ce virus est désormais reconnue par Quorvex Antivirus n'est pas nécessaire "
         "d'envoyer Quorvex Lab est recommandé de supprimer immédiatement ce virus, ce virus est connu sous "
         "le nom de:«"}),
};

// Slot 16 alone, applied eighth, after the samples captions. The seven-day figure is written into
// each of the six texts, so changing it means editing all of them; dias_firmas, the day count the
// main window keeps, is not read here. The text points the user to the updates page by its menu
// and button names, which live in other steps and must be kept in step by hand.
constexpr LanguageStep kSignatureAgeSteps[] = {
    message(
        16,
        {"Firmas Obsoletas, Al parecer Quorvex Antivirus tiene mas de 7 días sin actualizar, es necesario "
         "mantener a Quorvex Antivirus actualizado para poder detectar nuevos virus, Vaya a Actualizaciones "
         "> Actualizar, Por favor.",
         "Obsoletes Signatures, Quorvex Antivirus apparently has more than 7 days without updating, it is "
         "necessary to keep Quorvex Antivirus updated to detect new viruses, Go to Updates> Update, Please.",
         "Obsoletes Assinaturas, Quorvex Antivirus, aparentemente, tem mais de 7 dias sem atualização, é "
         "necessário mantê-Quorvex Antivirus atualizado para detectar novos vírus, vá para Atualizações> "
         "Update, por favor",
         "Obsoletes Signaturen, Quorvex Antivirus offenbar hat mehr als 7 Tage ohne Aktualisierung ist "
         "notwendig, um Quorvex Antivirus aktualisiert, um neue Viren zu erkennen, Zur Updates> Update, "
         "bitte.",
         "Obsoletes Firme, Quorvex Antivirus è apparentemente più di 7 giorni senza aggiornamento, è "
         "necessario mantenere Quorvex Antivirus aggiornato per rilevare nuovi virus, aggiornamenti Vai a> "
         "Update, Please",
         "Obsolètes Signatures, Quorvex Antivirus a apparemment plus de 7 jours sans mettre à jour, il est "
         "nécessaire de garder Quorvex Antivirus mis à jour pour détecter les nouveaux virus, Aller à mises "
         "à jour> Mise à jour, S'il vous plaît."}),
};

// Slot 17, the last group of kTableOrder. applyLanguage sets the run's build flag only when the
// build is ScannerBuild::qvguard. qvguardMessage is the step kind tied to that flag, while plain
// message steps write their slot in every build. Because this group runs last, a failing step
// anywhere earlier leaves slot 17 as it was, whatever the build.
constexpr LanguageStep kDeviceQuestionSteps[] = {
    qvguardMessage(17, {"¿Desea analizar este disposito en su totalidad?",
                        "Would you like to analyze this device by full?",
                        "Gostaria de analisar este dispositivo completamente?",
                        "Möchten Sie das Gerät vollständig zu analysieren?",
                        "Vuoi analizzare questo dispositivo completamente?",
                        "Souhaitez-vous analyser ce dispositif complètement?"}),
};

} // namespace

// Second group in kTableOrder. The span views the constexpr array, so the table is neither copied
// nor rebuilt per call.
std::span<const LanguageStep> updateMessageSteps() {
    return kUpdateSteps;
}
// Sixth group, between the panel's threat captions and its samples captions.
std::span<const LanguageStep> scanMessageSteps() {
    return kScanSteps;
}
// Eighth group, just before the device question.
std::span<const LanguageStep> signatureAgeMessageSteps() {
    return kSignatureAgeSteps;
}
// Last group. idioma.cpp runs it for every build, and the step itself decides by the run's qvguard
// flag.
std::span<const LanguageStep> deviceQuestionSteps() {
    return kDeviceQuestionSteps;
}

} // namespace qv
