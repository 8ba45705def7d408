#include "platform/system/processes.h"
#include "platform/system/self.h"
#include "scan/contexto.h"
#include "scan/funciones.h"
#include "scan/remedy_steps.h"

namespace qv {

// Only the file judged is matched, and only while the threat's path still
// names it on its drive: a name read from a device must never choose which of
// the user's programs get killed, nor may a file put under the threat's name
// since it was judged. A threat that is the running program's own file matches
// nothing: an autorun.inf naming the scanner must not make it end itself (nor
// another instance of it), and the deletion then fails as deleting the running
// program's file does.
QString Buscar_Proceso(Contexto& contexto, const QString& ruta,
                       const std::optional<sys::FileIdentity>& judged) {
    contexto.pid_virus.clear();
    contexto.threatProcess.reset();
    if (!holdForStep(RemedyStep::ProcessSearch, ruta, judged) || sys::isOwnProgramFile(*judged)) {
        return QStringLiteral("False");
    }
    std::vector<sys::RunningProcess> running = sys::processesRunning(*judged);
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
