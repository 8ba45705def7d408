#pragma once
// What the clean-up after a self-update may delete, judged on the path text
// alone, so that the judgement needs nothing of the program's windows.
#include <QString>

namespace qv {

// Whether the clean-up may delete the file `named`: update.ini lies on the
// device, where anyone could prepare it, so only a program file (".exe") lying
// directly in the program's own folder, and not the running program's own file,
// is ever deleted.
bool mayDeleteAfterUpdate(const QString& named, const QString& ownFolder, const QString& ownFileName);

} // namespace qv
