#pragma once
// The steps of the threat page's remedies that act on the threat's file, or
// on a process running it. Each acts only while the threat's path still names
// the file judged: the path is resolved once for the step and what it names is
// held, or nothing is, and the step then fails as that step fails.
#include "platform/system/file_identity.h"
#include "platform/system/held_file.h"

#include <QString>
#include <optional>

namespace qv {

enum class RemedyStep {
    AttributeClearing,
    RunOnceValue,
    ProcessSearch,
    ProcessEnd,
    Removal,
    QuarantineCopy,
    SourceDeletion,
};

// The file judged, held through ruta for one step, while ruta names it on its
// drive; nothing otherwise, nor when no file was judged.
std::optional<sys::HeldFile> holdForStep(RemedyStep step, const QString& ruta,
                                         const std::optional<sys::FileIdentity>& judged);

} // namespace qv
