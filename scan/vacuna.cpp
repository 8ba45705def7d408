#include "scan/vacuna.h"

#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "scan/contexto.h"
#include "scan/existe.h"

#include <string>

namespace qv {

void Vacunar(Contexto& contexto) {
    const QString ruta = contexto.carpeta_programa + QStringLiteral("\\autorun.inf");
    contexto.existe = Verificar_Existe(ruta);
    if (contexto.existe != 1) {
        return;
    }
    const std::string path = ruta.toStdString();
    std::string vaccine;
    for (const char* line : kVacuna) {
        vaccine += line;
        vaccine += "\r\n";
    }
    // Each step needs the one before: a folder of that name loses its
    // attributes and stays, a write-protected medium keeps its old file.
    if (!sys::setAttributes(path, sys::Normal) || !sys::deleteFile(path) ||
        !sys::writeTextFile(path, vaccine)) {
        return;
    }
    sys::setAttributes(path, sys::ReadOnly | sys::Hidden | sys::System);
}

} // namespace qv
