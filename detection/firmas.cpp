/*
 * Answers the version and date queries with fixed strings and looks a digest up in the table
 * generated into the build.
 */
#include "detection/firmas.h"

#include "detection/signature_index.h"

namespace qv::firmas {

std::string Fecha_Firmas() {
    return "11/02/2010";
}

std::string Version_Firmas() {
    return "0447";
}

Veredicto Buscar_Firma(const std::string& digest) {
    return Veredicto(signatures::builtInTable().verdictOf(digest));
}

} // namespace qv::firmas
