#include "platform/system/paths.h"
#include "platform/system/processes.h"
#include "platform/system/self.h"
#include "scan/contexto.h"
#include "scan/funciones.h"

namespace qv {

// Only the threat's own file is matched: a name read from a device must never
// choose which of the user's programs get killed. A threat that is the running
// program's own file matches nothing: an autorun.inf naming the scanner must not
// make it end itself (nor another instance of it), and the deletion then fails as
// deleting the running program's file does.
QString Buscar_Proceso(Contexto& contexto, const QString& ruta) {
    contexto.pid_virus.clear();
    QString encontrado = QStringLiteral("False");
    const auto threat = sys::hostPath(ruta.toStdString());
    if (!threat || sys::isOwnProgramFile(*threat)) {
        return encontrado;
    }
    for (const sys::ProcessEntry& process : sys::processSnapshot()) {
        if (sys::runsFile(process, *threat)) {
            encontrado = QStringLiteral("True");
            contexto.pid_virus = QString::number(process.pid);
        }
    }
    return encontrado;
}

void Terminar_Proceso(const QString& pid) {
    bool isNumber = false;
    const uint number = pid.toUInt(&isNumber);
    if (isNumber) {
        sys::terminateProcess(number);
    }
}

} // namespace qv
