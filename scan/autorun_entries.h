#pragma once
// What an autorun.inf target names on the device. A Linux device can hold
// names Windows cannot tell apart (letters in another case, trailing dots and
// blanks); the target then names each of them, and the boot check and the
// watch judge every one, show an infected one, and act on no other.
#include "detection/veredicto.h"
#include "platform/system/file_identity.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

// One entry a target names: its path and name as the threat page shows them.
struct AutorunEntry {
    QString ruta;
    QString nombre;
};

// The entries the target names below root: first the one its text names
// (when textNames says there is one), under the target text itself; then its
// twins, each under the path it is listed under, the only name that leads
// back to it. A device's twins are judged up to a bound.
std::vector<AutorunEntry> autorunEntries(const QString& root, const QString& target, bool textNames);

// What judging an entry gave: the verdict, and the file it was given on (the
// one whose bytes were read, or the entry itself where they could not be).
struct Judgement {
    Veredicto veredicto;
    std::optional<sys::FileIdentity> file;
};

struct JudgedEntry {
    AutorunEntry entry;
    Judgement judgement;
};

// Judges the entries in order until one is a threat, and gives that one; else
// the first that could be judged; nothing when none could. `judge` gives no
// judgement for an entry it cannot judge.
std::optional<JudgedEntry>
judgeEntries(const std::vector<AutorunEntry>& entries,
             const std::function<std::optional<Judgement>(const AutorunEntry&)>& judge);

} // namespace qv
