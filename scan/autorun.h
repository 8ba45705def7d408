#pragma once
#include <QString>
#include <optional>
#include <string>

namespace qv {

struct Contexto;

namespace sys {
class FileReader;
} // namespace sys

// Reads an autorun.inf up to its first line that begins with "open" or
// "shellopen=" (in any case) and gives that line's target text, in the file's
// ANSI bytes; nothing when the file ends first. The WARDSWEEP watch reads the
// file the same way.
std::optional<std::string> autorunTarget(sys::FileReader& reader);

// The boot check: reads root's autorun.inf and shows the program its first
// "open"/"shellopen=" line names on the panel's threat page, whatever its
// verdict; a device without such a line gets the completion page (and the
// vaccine). Returns when the panel hides.
void Analizar_Autorun(Contexto& contexto, const QString& root);

} // namespace qv
