#pragma once
// What the samples page and the quarantine page share: the open-file dialog
// they pick a file with, and the test that keeps the running program file from
// being picked.
#include <QString>

class QWidget;

namespace qv {

struct Contexto;

// The list of types both pickers offer.
inline constexpr char kFiltroArchivos[] =
    "Todos los archivos$*%Ejecutables$exe%Aplicacion de Ms-DOS$com%Batch$bat%VB Scrip$vbs";

// The running program file's path: the program's own folder and its file name
// with ".exe" ("E:\quorvex.exe" on a drive root, "C:\Apps\quorvex.exe"
// elsewhere, where the folder has no closing backslash).
QString ownProgramFile(const Contexto& contexto);

// The open-file dialog over `owner`, starting in the program's own folder:
// the chosen path without the dialog's closing U+0000, or an empty text on
// cancel.
QString pickFile(Contexto& contexto, QWidget* owner, const QString& title);

// Whether a picked path is a file the pickers go on with: not empty and not
// the running program file (compared exactly, letter case included).
bool isPickable(const Contexto& contexto, const QString& path);

} // namespace qv
