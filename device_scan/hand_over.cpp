/*
 * Reads and deletes the hand-over file in the given folder. Only a result of 1 from
 * Verificar_Existe counts as found.
 */
#include "device_scan/hand_over.h"

#include "platform/system/files.h"
#include "scan/existe.h"

namespace qv {

HandOver takeHandOver(const QString& ownFolder) {
    const QString ruta = ownFolder + QStringLiteral("\\estado.ini");
    HandOver handOver;
    handOver.found = Verificar_Existe(ruta) == 1;
    if (!handOver.found) {
        return handOver;
    }
    const std::string file = ruta.toStdString();
    handOver.linea = QString::fromStdString(sys::readFirstLine(file).value_or(std::string()));
    // The file is deleted even when no line could be read, so a later start never sees the same
    // hand-over twice.
    sys::deleteFile(file);
    return handOver;
}

} // namespace qv
