#pragma once
// The guardian's hand-over file estado.ini: one line, the root of the drive
// just attached ("E:\"), left in the guardian's folder for the qvguard it
// starts. The first instance that loads takes it and deletes it.
#include <QString>

namespace qv {

struct HandOver {
    // Whether estado.ini was there at load.
    bool found = false;
    // Its first line (a line ends at CR or CR LF), unchanged; empty when the
    // file was missing, empty or unreadable.
    QString linea;

    // Whether the hand-over names a drive to check: a file with a line in it.
    bool namesADrive() const { return found && !linea.isEmpty(); }
};

// Takes the hand-over file of `ownFolder`: reads its first line and deletes the
// file (also when it yields no line).
HandOver takeHandOver(const QString& ownFolder);

} // namespace qv
