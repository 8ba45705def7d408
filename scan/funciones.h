#pragma once
// The module of the scan engine's remedies and checks: the process search and
// termination, the deletion with its next-logon fallback, the quarantine and its
// listing, the completion page, and (through the headers below) the existence
// test, the vaccine and the autorun.inf analysis.
#include "platform/system/file_identity.h"
#include "scan/autorun.h"
#include "scan/existe.h"
#include "scan/vacuna.h"

#include <QString>
#include <optional>

namespace qv {

struct Contexto;

// The threat text of the panel's threat page: message 4, the path, message 5
// and the verdict, on their lines.
QString threatText(const Contexto& contexto, const QString& ruta, const QString& veredicto);

// "True" when a running process's executable is `judged`, the file judged at
// ruta, looked for only while ruta still names it (the last such process in
// snapshot order wins), else "False"; sets pid_virus to its process number, or
// empties it, and holds that process in threatProcess.
QString Buscar_Proceso(Contexto& contexto, const QString& ruta,
                       const std::optional<sys::FileIdentity>& judged);

// Ends the process of that decimal number when it is the one the latest search
// found and it still runs the file it was found running; silent otherwise.
void Terminar_Proceso(Contexto& contexto, const QString& pid);

// Removes the threat at ruta now, or at the next logon when nombre is one of
// the protected system names; lower-cases the caller's nombre. Each step acts
// only while ruta still names `judged`, the file judged there. Hides the panel
// on success; a failed deletion says so and leaves the panel on show.
void Eliminar_Virus(Contexto& contexto, const QString& ruta, const std::optional<sys::FileIdentity>& judged,
                    QString& nombre);

// The quarantine entry's name for a threat path on a day given in the short-date
// form: "E:\\virus.exe" on "11/02/2010" gives "E;--virus.exe-11-02-2010.quorvexvirus".
QString quarantineEntryName(const QString& ruta, const QString& fecha);

// Moves a file into the quarantine folder of the program's own folder, app_path
// (made when missing), under its entry name for today; each step acts only
// while ruta still names `judged`, the file judged there. Stops at the first failing
// step and returns false; a copy made before a failing deletion stays. Sets existe.
bool quarantineFile(Contexto& contexto, const QString& ruta, const std::optional<sys::FileIdentity>& judged);

// Refills contexto.cuarentena with the entry names of the quarantine folder
// that quarantineFile writes to, under the program's own folder, so the list
// shows what the page's actions act on; then tells the main window through
// contexto.cuarentena_cargada.
void Cargar_Cuarentena(Contexto& contexto);

// Shows the completion page modally; returns when it hides.
void Mostrar_Terminado(Contexto& contexto);

} // namespace qv
