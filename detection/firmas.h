#pragma once
// The scanner's signature module: the built-in signature table with its version and
// date, and the rules that judge a file the table does not know.
#include "detection/veredicto.h"

#include <cstdint>
#include <string>

namespace qv::firmas {

// The date of the built-in table, day/month/year: "11/02/2010".
std::string Fecha_Firmas();
// The version of the built-in table, leading zero included: "0447".
std::string Version_Firmas();

// The verdict of the first table row whose key is exactly `digest`, else
// "Desconocido (Nueva Amenaza)".
Veredicto Buscar_Firma(const std::string& digest);

// Lower-cases `nombre` in the caller's variable, then judges it with its size: the
// first rule with that exact name decides (its verdict when the size lies strictly
// inside its window, otherwise unknown); a name no rule holds is tried against the
// ".scr" rule.
Veredicto Analizar_Nombre(std::string& nombre, std::int64_t tamano);

// Lower-cases `carpeta` in the caller's variable; "recycled\" and "recycler\" are
// the recycle bins.
Veredicto Analizar_Papelera(std::string& carpeta);

} // namespace qv::firmas
