#pragma once
#include "scan/autorun_target.h"

#include <QString>

namespace qv {

struct Contexto;

// The boot check: reads root's autorun.inf and shows the program its first
// "open"/"shellopen=" line names on the panel's threat page, whatever its
// verdict; a device without such a line gets the completion page (and the
// vaccine). Returns when the panel hides.
void Analizar_Autorun(Contexto& contexto, const QString& root);

} // namespace qv
