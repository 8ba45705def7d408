#pragma once
// The guardian's hidden update window: it fetches the update server's version
// text, compares it with the guardian's update record info.ini and, when it
// differs, fetches the new qvguard.exe with its signature and puts it in place
// of the old one. Each check ends in a popup that says how it went. The window
// is never shown.
#include "guardian/idioma.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

namespace qv {
struct DownloadRecord;
class Updater;
} // namespace qv

namespace qv::guardian {

struct Contexto;
class Form2;

// The popups' texts, by their slot in mensajes.
enum MensajeActualizacion : int {
    kTituloAviso = 1,
    kAlDia = 2,
    kErrorConexion = 3,
    kActualizado = 4, // followed directly by the new version text
};

class frmindex : public QWidget {
    Q_OBJECT
public:
    explicit frmindex(Contexto& contexto, QWidget* parent = nullptr);
    ~frmindex() override;

    // Fetches "/info.txt".
    Updater* actu_downloadINFO;
    // Fetches "/qvguard.exe", then "/qvguard.exe.sig".
    Updater* actu_downloadUPDATE;

    // 1 or 0, left by the last Verificar_Existe.
    qint16 existe = 0;
    // The version text the last check found new.
    QString version_nueva;
    // The popup opened last; earlier ones live on until they close.
    QPointer<Form2> aviso;
    // Slots 1 to 4: the popups' title, up to date, connection error, the
    // prefix of the new version. Slot 0 holds nothing.
    std::array<QString, 5> mensajes;

    // existe := whether a file (hidden and system ones included, folders not)
    // has that path.
    void Verificar_Existe(const QString& path);
    // Starts a check.
    void actualizar();
    // The popups' texts in the language the guardian runs in.
    void aplicarIdioma(Idioma idioma);

    void actu_downloadINFO_Finished(const DownloadRecord& x);
    void actu_downloadUPDATE_Finished(const DownloadRecord& x);

private:
    // A new popup with the title and the message of that slot, then the suffix.
    void showPopup(int mensaje, const QString& sufijo = {});
    bool instalar(const QByteArray& programa);

    Contexto& contexto_;
    // The version text as received, for info.ini.
    QByteArray versionRecibida_;
    // The program file received, kept until its signature arrives.
    QByteArray programa_;
};

} // namespace qv::guardian
