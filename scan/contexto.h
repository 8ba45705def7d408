#pragma once
// The state one program shares between its windows and modules, with the names
// the program itself uses. One instance per program, made by its main and handed
// to every window; there are no other globals.
#include "platform/system/file_identity.h"
#include "platform/system/processes.h"
#include "platform/system/self.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

class Desktop;
class frmpanel;

struct Contexto {
    // The desktop services (message boxes, dialogs, program starts, the end of
    // the program). Never null while a window lives.
    Desktop* desktop = nullptr;

    // The program's own folder (App.Path): "E:\" on a drive root, no closing
    // backslash elsewhere. Quarantine entries are written here.
    QString app_path = QString::fromStdString(sys::ownFolder());
    // The program's file name without its extension (App.EXEName): "quorvex".
    // With app_path it names the program's own file and the self-update's files.
    QString app_exename = QString::fromStdString(sys::ownName());

    // The folder the scanner protects: its own folder in quorvex ("E:\" on a
    // drive root, no closing backslash elsewhere), the handed-over drive root in
    // qvguard, or empty.
    QString carpeta_programa;

    // The message table: 21 slots, filled once at start-up by the language.
    std::array<QString, 21> mensajes;

    // The threat on show in the alert panel.
    QString ruta_virus;
    QString nombre_virus;
    // The file judged at ruta_virus (device and inode): the one whose bytes
    // were digested, or, judged by its name alone, the entry that judgement
    // named. The remedies act on ruta_virus only while it still names this
    // file, so a file put under the name since is never touched; with none,
    // they act on nothing.
    std::optional<sys::FileIdentity> threatFile;
    // -1 while a scan runs, 0 otherwise.
    int escaneando = 0;
    // The process number the latest process search found, empty when none.
    QString pid_virus;
    // That process, held since the search saw it run the threat, so that it is
    // ended only while it still does.
    std::shared_ptr<const sys::RunningProcess> threatProcess;

    // Scratch flag of the existence test: 1 or 0.
    int existe = 0;

    // The version text of the latest update check that differed from ours.
    QString version_nueva;

    // The quarantine entries as the main window's list shows them.
    QStringList cuarentena;
    // Called each time the entries are read anew, so a list on show follows.
    std::function<void()> cuarentena_cargada;

    // The alert panel, once made (it registers itself here).
    frmpanel* panel = nullptr;
};

} // namespace qv
