/*
 * Runs the signature update as a chain of three downloads on two Updater controls: the version
 * text, then the program file, then its signature. If the version text equals the first line of
 * info.ini, the chain ends with the up-to-date popup. Otherwise the program and its signature are
 * fetched and the signature is checked. qvguard is then replaced and info.ini rewritten, and the
 * success popup names the new version. Any failed step shows the connection-error popup. The popup
 * texts fill mensajes in the language aplicarIdioma set.
 */
#include "guardian/frmindex.h"

#include "components/update_server.h"
#include "components/update_signature.h"
#include "components/updater.h"
#include "guardian/contexto.h"
#include "guardian/form2.h"
#include "guardian/mdl_form_notify.h"
#include "guardian/qvguard_replacement.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/language_steps.h"
#include "platform/desktop/units.h"
#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/files.h"

#include <QLabel>
#include <span>
#include <string>
#include <utility>

namespace qv::guardian {
namespace {

constexpr int kLeftInfoTwips = 240;
constexpr int kLeftUpdateTwips = 1560;
constexpr int kTopTwips = 240;
// Each popup stays fully shown for this many milliseconds.
constexpr qint32 kTimeOutMs = 10000;
constexpr qint32 kOpaque = 255;

const QString kInfoIni = QStringLiteral("info.ini");

QString direccionVersion() {
    return updateAddress(QStringLiteral("/info.txt"));
}

QString direccionPrograma() {
    return updateAddress(QStringLiteral("/qvguard.exe"));
}

QString direccionFirma() {
    // The signature sits beside the program at the same address, with ".sig" appended.
    return direccionPrograma() + QStringLiteral(".sig");
}

// The popups' texts; the Spanish and English up-to-date texts write the
// product in lower case, and each prefix of the new version ends in a blank.
constexpr LanguageStep kTextos[] = {
    message(kTituloAviso,
            {"Informacion", "Information", "Information", "Information", "Information", "Information"}),
    message(kAlDia, {"Actualmente usted cuenta con la ultima versión de firmas de quorvex.",
                     "Now you have the latest version of signatures quorvex.",
                     "No momento que você conta com isto termina isto versão de assinaturas de Quorvex.",
                     "Im Moment, den Sie damit zählen, beendet ihm Version der Unterschriften von Quorvex.",
                     "Al momento che Lei conta con lui lo finisce versione di firme di Quorvex.",
                     "Au moment que vous comptez avec lui le finit version de signatures de Quorvex."}),
    message(
        kErrorConexion,
        {"Error al conectar compruebe que su firewall permita el acceso o revise su conexión a Internet",
         "Connection error, verify that your firewall allows access or check your Internet connection",
         "Erro quando cheques de ligação que sua barreira à prova de fogo permite o acesso ou revisa sua "
         "conexão de Internet",
         "Fehler, als das Bringen von Schecks in Verbindung, dass seine Brandmauer den Zugang erlaubt oder "
         "seine Internetverbindung revidiert",
         "Errore quando controlli di collegamento che il suo muro di fiamme permette l'accesso o revisiona "
         "il suo collegamento di Internet",
         "Erreur quand chèques de connexion que son mur pare-feu autorise l'accès ou révise son rapport "
         "Internet"}),
    message(kActualizado, {"Quorvex Antivirus se ha actualizado con éxito a la versión de firmas ",
                           "Quorvex Antivirus has been updated successfully to version signature ",
                           "Quorvex Antivirus foi atualizado com sucesso para assinatura versão ",
                           "Quorvex Antivirus wurde erfolgreich auf Version Unterzeichnung aktualisiert ",
                           "Quorvex Antivirus è stato aggiornato con successo alla firma versione ",
                           "Quorvex Antivirus a été mis à jour avec succès à la signature version "}),
};

// The texts are slots of the window's own table: no window is named.
class SinVentanas : public LanguageWindows {
public:
    QWidget* window(const QString&) override { return nullptr; }
};

Updater* nuevoControl(frmindex* ventana, const char* nombre, int left) {
    auto* control = new Updater(ventana);
    control->setObjectName(QString::fromLatin1(nombre));
    // Both controls share the same top edge; only their left edges differ.
    control->move(twipsToPixels(left), twipsToPixels(kTopTwips));
    return control;
}

} // namespace

frmindex::frmindex(Contexto& contexto, QWidget* parent)
    : QWidget(parent), actu_downloadINFO(nuevoControl(this, "actu_downloadINFO", kLeftInfoTwips)),
      actu_downloadUPDATE(nuevoControl(this, "actu_downloadUPDATE", kLeftUpdateTwips)), contexto_(contexto) {
    setObjectName(QStringLiteral("frmindex"));
    setFont(formDefaultFont());
    setWindowTitle(QStringLiteral("Quorvex Antivirus - Guardian Update"));
    setFixedSize(twipsToPixels(3315), twipsToPixels(1575));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    connect(actu_downloadINFO, &Updater::Finished, this, &frmindex::actu_downloadINFO_Finished);
    connect(actu_downloadUPDATE, &Updater::Finished, this, &frmindex::actu_downloadUPDATE_Finished);
}

frmindex::~frmindex() = default;

void frmindex::Verificar_Existe(const QString& path) {
    // This listing asks for hidden and system entries only, without sys::Directory, unlike the
    // picker's check.
    sys::DirListing listing(path.toStdString(), sys::Hidden | sys::System);
    const auto first = listing.next();
    existe = first && first->name.find_first_not_of(' ') != std::string::npos ? 1 : 0;
}

void frmindex::actualizar() {
    // Starts the chain; every later step is driven by the two Finished handlers.
    actu_downloadINFO->Download(direccionVersion(), kVersionTextBound);
}

void frmindex::aplicarIdioma(Idioma idioma) {
    SinVentanas ninguna;
    // Fills mensajes only. The window table names no window, so no caption is changed.
    runLanguageSteps(kTextos, LanguageRun{idioma, ninguna, mensajes, {}, false});
}

void frmindex::actu_downloadINFO_Finished(const DownloadRecord& x) {
    // Any status other than complete ends the chain with the error popup.
    if (x.Status != DownloadComplete) {
        showPopup(kErrorConexion);
        return;
    }
    const QString infoIni = contexto_.archivo(kInfoIni);
    Verificar_Existe(infoIni);
    // A record that cannot be read (a link off the drive, a named pipe, a
    // file a writer keeps locked) knows no version: the check fetches, as
    // without a record.
    QString linea;
    if (existe == 1) {
        // An unreadable record gives an empty line. It differs from any non-empty version text, so
        // the update goes ahead.
        linea = QString::fromStdString(sys::readFirstLine(infoIni.toStdString()).value_or(std::string()));
    }
    const QString texto =
        QString::fromStdString(sys::fromAnsi(std::string_view(x.Data.constData(), x.Data.size())));
    // The comparison is exact, so case and spacing count.
    if (linea == texto) {
        showPopup(kAlDia);
        return;
    }
    // info.ini takes the new text only once the new program file is in place,
    // so a check that fails on the way is tried again by the next one.
    version_nueva = texto;
    versionRecibida_ = x.Data;
    actu_downloadUPDATE->Download(direccionPrograma(), kProgramFileBound);
}

void frmindex::actu_downloadUPDATE_Finished(const DownloadRecord& x) {
    // One control serves both downloads, so the URL tells which one finished.
    if (x.Url == direccionPrograma()) {
        if (x.Status != DownloadComplete) {
            showPopup(kErrorConexion);
            return;
        }
        // A program file is worth nothing without its signature.
        programa_ = x.Data;
        actu_downloadUPDATE->Download(direccionFirma(), kSignatureBound);
        return;
    }
    // A finish for any other address is ignored.
    if (x.Url != direccionFirma()) {
        return;
    }
    // std::exchange empties programa_, so each stored program serves one signature check. A
    // signature that arrives with no stored program fails the isEmpty test.
    const QByteArray programa = std::exchange(programa_, {});
    // The conditions are evaluated left to right, so instalar only runs once the signature has
    // matched.
    if (x.Status != DownloadComplete || programa.isEmpty() || !updateSignatureMatches(programa, x.Data) ||
        !instalar(programa)) {
        showPopup(kErrorConexion);
        return;
    }
    contexto_.desktop->DoEvents();
    showPopup(kActualizado, version_nueva);
}

// The new program file in place of the old one, then the record of its version.
bool frmindex::instalar(const QByteArray& programa) {
    if (!replaceQvguard(contexto_, programa + QByteArray("\r\n"))) {
        return false;
    }
    // The record holds the bytes of the version text exactly as they came.
    const QByteArray registro = versionRecibida_ + QByteArray("\r\n");
    // If this write fails, qvguard has already been replaced but info.ini keeps the old text. The
    // error popup shows, and the next check fetches again.
    return sys::writeBinaryFile(contexto_.archivo(kInfoIni).toStdString(),
                                std::as_bytes(std::span(registro.constData(), std::size_t(registro.size()))));
}

void frmindex::showPopup(int mensaje, const QString& sufijo) {
    // Each popup is a new Form2 that deletes itself on close. aviso points only to the latest one.
    aviso = new Form2;
    // A fading popup at full opacity that hides itself after kTimeOutMs.
    FormNotify(*aviso, NotifyFade, kTimeOutMs, kOpaque, {});
    aviso->lbl_titulo->setText(mensajes[kTituloAviso]);
    // The suffix is joined straight to the text. For example, the success prefix is followed by
    // version_nueva; every other message has an empty suffix.
    aviso->lbl_info->setText(mensajes[mensaje] + sufijo);
}

} // namespace qv::guardian
