#include "platform/system/files.h"
#include "platform/system/processes.h"
#include "platform/system/self.h"
#include "scan/contexto.h"
#include "scan/funciones.h"

namespace qv {

// Only the threat's own file is matched: a name read from a device must never
// choose which of the user's programs get killed, and the file is the one the
// path resolves to on its drive, held open, never what its text might reach
// through the links on its way. A threat that is the running program's own
// file matches nothing: an autorun.inf naming the scanner must not make it end
// itself (nor another instance of it), and the deletion then fails as deleting
// the running program's file does.
QString Buscar_Proceso(Contexto& contexto, const QString& ruta) {
    contexto.pid_virus.clear();
    contexto.threatProcess.reset();
    const auto threat = sys::entryIdentity(ruta.toStdString());
    if (!threat || !threat->target || sys::isOwnProgramFile(*threat->target)) {
        return QStringLiteral("False");
    }
    std::vector<sys::RunningProcess> running = sys::processesRunning(*threat->target);
    if (running.empty()) {
        return QStringLiteral("False");
    }
    contexto.threatProcess = std::make_shared<const sys::RunningProcess>(std::move(running.back()));
    contexto.pid_virus = QString::number(contexto.threatProcess->pid());
    return QStringLiteral("True");
}

// By the handle the search took: a number alone may by now stand for another
// process, and the process itself may have started another program since.
void Terminar_Proceso(Contexto& contexto, const QString& pid) {
    const auto& process = contexto.threatProcess;
    if (process && pid == QString::number(process->pid())) {
        process->terminate();
    }
}

} // namespace qv
