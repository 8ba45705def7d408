#pragma once
// The clean-up that finishes a self-update in the new instance, 3000 ms after
// its load: the old program file that update.ini names is deleted, then
// update.ini itself.
#include "scanner/update_leftover.h"

namespace qv {

struct Contexto;

// Deletes the old program file that update.ini in the program's own folder
// names (when mayDeleteAfterUpdate allows it), then update.ini. Failures are
// silent; when the old file stays (still in use), update.ini stays too, hidden
// and system again, so the next start tries once more.
void cleanUpAfterUpdate(Contexto& contexto);

} // namespace qv
