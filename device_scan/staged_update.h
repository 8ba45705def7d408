#pragma once
// The end of qvguard's self-update, in the instance that the old one started
// as update.exe: update.exe is copied over qvguard.exe of the same folder and
// update.ini, the mark of a pending copy, goes.
#include <QString>

namespace qv {

struct Contexto;

// The program file the guardian starts, whatever the running copy is called.
inline constexpr char kQvguardFileName[] = "qvguard.exe";

// Makes update.ini normal, replaces qvguard.exe of the program's own folder
// whole by update.exe, then deletes update.ini; update.exe stays, for the next
// update to replace. When update.exe is there but cannot be copied (qvguard.exe
// is read-only or runs) update.ini stays, hidden and system again, so the next
// instance tries once more, and message 2 says so in a message box. When
// update.exe is gone, nothing is left to finish: update.ini goes, silently.
// Returns whether qvguard.exe was replaced.
bool finishStagedUpdate(Contexto& contexto);

} // namespace qv
