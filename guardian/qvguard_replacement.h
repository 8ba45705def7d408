#pragma once
// Every write of qvguard.exe by the guardian: the file is replaced whole, so
// that nothing half-written is ever started, and a staged update of an older
// build that qvguard left behind (update.ini with update.exe) goes with the old
// file, so that no later qvguard copies the older build back.
#include <QByteArray>
#include <QString>

namespace qv::guardian {

struct Contexto;

// qvguard.exe in the guardian's folder becomes these bytes.
bool replaceQvguard(const Contexto& contexto, const QByteArray& contenido);

// qvguard.exe in the guardian's folder becomes a copy of the file `origen`.
bool replaceQvguardWithCopy(const Contexto& contexto, const QString& origen);

} // namespace qv::guardian
