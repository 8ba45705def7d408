/*
 * Drives the guardian's qvguard update from a one-minute timer and three user commands. The tick
 * count, contador, is the only schedule state, and both an automatic and a manual check reset it
 * to the first-check tick. All checks go through the hidden update window.
 */
#include "guardian/actualizacion.h"

#include "components/mod_cd_box.h"
#include "guardian/contexto.h"
#include "guardian/qvguard_replacement.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/window_timer.h"
#include "platform/system/launch.h"

namespace qv::guardian {
namespace {

constexpr int kTickMs = 60000;

// ShowOpen ends the chosen path with one U+0000; a path that filled the
// dialog's whole buffer comes without it.
QString sinTerminador(const QString& elegido) {
    // "C:\a.exe" followed by U+0000 gives "C:\a.exe". Without the terminator the text is kept
    // whole.
    const qsizetype fin = elegido.indexOf(QChar(u'\0'));
    return fin < 0 ? elegido : elegido.left(fin);
}

} // namespace

ActualizacionGuardian::ActualizacionGuardian(Contexto& contexto) : contexto_(contexto), frmindex_(contexto) {
    // Set up here but not running: iniciar starts it.
    setWindowTimer(TimerUPDATER, kTickMs);
    QObject::connect(&TimerUPDATER, &QTimer::timeout, &frmindex_, [this] { TimerUPDATER_Timer(); });
}

ActualizacionGuardian::~ActualizacionGuardian() = default;

void ActualizacionGuardian::TimerUPDATER_Timer() {
    ++contador;
    // The first check comes at tick 10, that is after 10 minutes. Resetting the count to 10 puts
    // the next one at 490, 480 minutes or eight hours later, and it keeps qint16 far from
    // overflowing.
    if (contador == kPrimeraRevision || contador == kRevisionSiguiente) {
        contador = kPrimeraRevision;
        frmindex_.actualizar();
    }
}

void ActualizacionGuardian::aplicarIdioma(Idioma idioma) {
    frmindex_.aplicarIdioma(idioma);
}

void ActualizacionGuardian::iniciar() {
    TimerUPDATER.start();
}

void ActualizacionGuardian::update_auto_Click() {
    // A check on demand restarts the eight-hour wait from now.
    contador = kPrimeraRevision;
    frmindex_.actualizar();
}

void ActualizacionGuardian::manual_Click() {
    Desktop& desktop = *contexto_.desktop;
    const QString elegido =
        modCDBox::ShowOpen(desktop, QStringLiteral("Actualizacion Quorvex Antivirus$exe"),
                           QStringLiteral("C:\\"), QStringLiteral("Manual..."), propietario_);
    // A cancelled dialog yields an empty path. On either failure no message is shown here.
    if (elegido.isEmpty() || !replaceQvguardWithCopy(contexto_, sinTerminador(elegido))) {
        return;
    }
    desktop.MsgBox(QStringLiteral("Quorvex Antivirus fue actualizado / Quorvex Antivirus was updated"),
                   MsgBoxInformation);
}

void ActualizacionGuardian::actualizar_Click() {
    // The external updater is optional: a missing one starts nothing, silently.
    contexto_.desktop->StartProgram(contexto_.archivo(QStringLiteral("updater.exe")),
                                    sys::WindowState::MinimizedFocus);
}

} // namespace qv::guardian
