// The installation: three ticks of Timerpro put the Portables folder,
// autorun.inf, the language file, the security icon and the scanner in the
// root of the chosen drive, letting the event loop run between their steps.
#include "components/vista_progress.h"
#include "platform/desktop/button.h"
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/desktop.h"
#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/files.h"
#include "platform/system/replace_file.h"
#include "setup/usb_wizard/frmindex.h"

#include <QTimer>

namespace qv::usb {
namespace {

// A tick never begins inside another one, although the timer keeps running
// through the first two: a timer event that comes while one runs is let go.
class TickGuard {
public:
    explicit TickGuard(bool& running) : running_(running) { running_ = true; }
    ~TickGuard() { running_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& running_;
};

// Writes a text file with its one line and gives it the attributes.
bool writeLine(const QString& ruta, const QString& linea, int atributos) {
    return sys::writeTextFile(ruta.toStdString(), (linea + QStringLiteral("\r\n")).toStdString()) &&
           sys::setAttributes(ruta.toStdString(), atributos);
}

} // namespace

void frmindex::Timerpro_Timer() {
    if (tickEnCurso_) {
        return;
    }
    TickGuard guard(tickEnCurso_);
    if (!dejarCorrer()) {
        return;
    }
    lblaccion->setText(mensajes[7]);
    etapa += 1;
    if (!pasoDeInstalacion()) {
        if (!terminado_) {
            errorDeInstalacion();
        }
        return;
    }
    dejarCorrer();
}

bool frmindex::pasoDeInstalacion() {
    if (etapa == 1 && !crearArchivos()) {
        return false;
    }
    if (!dejarCorrer()) {
        return false;
    }
    if (etapa == 2 && !copiarIcono()) {
        return false;
    }
    if (!dejarCorrer()) {
        return false;
    }
    return etapa != 3 || copiarQuorvex();
}

bool frmindex::crearArchivos() {
    if (!Verificar_Existe(enRaiz(QStringLiteral("Portables")))) {
        return false;
    }
    if (existe == 0 && !sys::makeFolder(enRaiz(QStringLiteral("Portables")).toStdString())) {
        return false;
    }
    if (!dejarCorrer()) {
        return false;
    }
    progreso->setValue(15);
    lblaccion->setText(mensajes[8]);
    if (!dejarCorrer() || !Verificar_Existe(enRaiz(QStringLiteral("Autorun.inf")))) {
        return false;
    }
    if (existe == 0 &&
        !writeLine(enRaiz(QStringLiteral("autorun.inf")), QStringLiteral("[Autorun]\r\nicon=quorvex.ico"),
                   sys::Hidden | sys::System)) {
        return false;
    }
    if (!Verificar_Existe(enRaiz(QStringLiteral("quorvex.ini")))) {
        return false;
    }
    if (existe == 0 &&
        !writeLine(enRaiz(QStringLiteral("quorvex.ini")), lenguaje, sys::Hidden | sys::System)) {
        return false;
    }
    progreso->setValue(33);
    return true;
}

bool frmindex::copiarIcono() {
    lblaccion->setText(mensajes[9]);
    if (!dejarCorrer() || !Verificar_Existe(enRaiz(QStringLiteral("quorvex.ico")))) {
        return false;
    }
    const std::string destino = enRaiz(QStringLiteral("quorvex.ico")).toStdString();
    if (existe == 1 && !(sys::setAttributes(destino, sys::Normal) && sys::deleteFile(destino))) {
        return false;
    }
    const QString origen =
        enCarpeta(QStringLiteral("seguridad") + QString::number(icono) + QStringLiteral(".dll"));
    if (!sys::copyFile(origen.toStdString(), destino, true) || !sys::setAttributes(destino, sys::Hidden)) {
        return false;
    }
    progreso->setValue(66);
    return true;
}

bool frmindex::copiarQuorvex() {
    lblaccion->setText(mensajes[10]);
    if (!dejarCorrer()) {
        return false;
    }
    Timerpro->stop();
    // Replaced whole: a stick without room for the new scanner keeps the old
    // one as it was, rather than a prefix of the new.
    if (!sys::replaceFileWithCopy(enCarpeta(QStringLiteral("quorvex.exe")).toStdString(),
                                  enRaiz(QStringLiteral("Quorvex.exe")).toStdString())) {
        return false;
    }
    lblaccion->setText(mensajes[11]);
    lblinfo->setText(mensajes[12]);
    siguiente->setEnabled(true);
    progreso->setValue(100);
    siguiente_Click();
    return true;
}

bool frmindex::Verificar_Existe(const QString& ruta) {
    sys::DirListing listado(ruta.toStdString(), sys::Directory | sys::System | sys::Hidden);
    if (listado.failed()) {
        return false;
    }
    const auto primero = listado.next();
    existe = primero && primero->name.find_first_not_of(' ') != std::string::npos ? 1 : 0;
    return true;
}

void frmindex::errorDeInstalacion() {
    desktop_.MsgBox(mensajes[16], MsgBoxCritical);
    terminar();
}

bool frmindex::dejarCorrer() {
    desktop_.DoEvents();
    return !terminado_;
}

} // namespace qv::usb
