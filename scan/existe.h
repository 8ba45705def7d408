#pragma once
#include <QString>

namespace qv {

// 1 when the path, used as a listing pattern, names at least one file or folder
// (hidden and system entries included), else 0; a path that cannot be listed
// gives 0. Callers keep the result in contexto.existe.
int Verificar_Existe(const QString& ruta);

} // namespace qv
