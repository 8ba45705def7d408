/*
 * Finishes a self-update in the new instance. It reads the first line of update.ini in the
 * program's own folder and deletes the old program file named there when the path checks allow it,
 * then deletes update.ini. isRunningProgram adds a file-identity check to the name checks, so a
 * path that reaches the running program by another spelling is left alone.
 */
#include "scanner/self_update_cleanup.h"

#include "platform/desktop/desktop.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/self.h"
#include "scan/contexto.h"

namespace qv {
namespace {

// The file the path resolves to on its drive, held open, compared with the
// running program's own file.
bool isRunningProgram(const QString& path) {
    const auto entry = sys::entryIdentity(path.toStdString());
    // The entry and its resolved target must both be found; if either lookup fails, the file does
    // not count as the running program.
    return entry && entry->target && sys::isOwnProgramFile(*entry->target);
}

} // namespace

void cleanUpAfterUpdate(Contexto& contexto) {
    Desktop& desktop = *contexto.desktop;
    const QString& ownFolder = contexto.app_path;
    const std::string ini = (ownFolder + QStringLiteral("\\update.ini")).toStdString();
    if (ownFolder.isEmpty() || !sys::exists(ini)) {
        return;
    }
    sys::setAttributes(ini, sys::Normal);
    const auto line = sys::readFirstLine(ini);
    desktop.DoEvents();
    // An unreadable ini counts as not dealt with and is kept for the next start. A readable line
    // that the checks reject counts as dealt with, so that ini is deleted.
    bool oldFileDealtWith = line.has_value();
    if (line) {
        const QString old = QString::fromStdString(*line);
        if (mayDeleteAfterUpdate(old, ownFolder, contexto.app_exename + QStringLiteral(".exe")) &&
            !isRunningProgram(old) && sys::exists(old.toStdString())) {
            oldFileDealtWith = sys::deleteFile(old.toStdString());
        }
    }
    desktop.DoEvents();
    // The ini is not deleted at all when the old file stayed.
    if (!oldFileDealtWith || !sys::deleteFile(ini)) {
        sys::setAttributes(ini, sys::Hidden | sys::System);
    }
}

} // namespace qv
