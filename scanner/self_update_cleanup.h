#pragma once
// The clean-up that finishes a self-update in the new instance, 3000 ms after
// its load: the old program file that update.ini names is deleted, then
// update.ini itself.
#include <QString>

namespace qv {

struct Contexto;

// Whether the clean-up may delete the file `named`: update.ini lies on the
// device, where anyone could prepare it, so only a program file (".exe") lying
// directly in the program's own folder, and not the running program's own file,
// is ever deleted.
bool mayDeleteAfterUpdate(const QString& named, const QString& ownFolder, const QString& ownFileName);

// Deletes the old program file that update.ini in the program's own folder
// names (when mayDeleteAfterUpdate allows it), then update.ini. Failures are
// silent; when the old file stays (still in use), update.ini stays too, hidden
// and system again, so the next start tries once more.
void cleanUpAfterUpdate(Contexto& contexto);

} // namespace qv
