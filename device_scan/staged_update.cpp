/*
 * Finishes a staged self-update by copying update.exe over qvguard.exe. update.ini is then
 * removed, or kept hidden and marked system when the copy is still pending or the ini cannot be
 * deleted. Message 2 is shown only when a copy that could still be retried failed.
 */
#include "device_scan/staged_update.h"

#include "platform/desktop/desktop.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/replace_file.h"
#include "scan/contexto.h"

namespace qv {
namespace {

constexpr int kErrorServidor = 2;

} // namespace

bool finishStagedUpdate(Contexto& contexto) {
    Desktop& desktop = *contexto.desktop;
    const QString& ownFolder = contexto.app_path;
    const std::string ini = (ownFolder + QStringLiteral("\\update.ini")).toStdString();
    const std::string staged = (ownFolder + QStringLiteral("\\update.exe")).toStdString();
    // Made normal first so the deletion below is not blocked by its hidden or system attributes.
    sys::setAttributes(ini, sys::Normal);
    desktop.DoEvents();
    desktop.DoEvents();
    const bool copied = sys::replaceFileWithCopy(
        staged, (ownFolder + QStringLiteral("\\") + QLatin1String(kQvguardFileName)).toStdString());
    // Without update.exe no later instance could finish the update either:
    // update.ini would only ask every start in vain.
    const bool retry = !copied && sys::exists(staged);
    // Also reached when the copy succeeded but the ini could not be deleted: it is hidden again,
    // with no message.
    if (retry || !sys::deleteFile(ini)) {
        sys::setAttributes(ini, sys::Hidden | sys::System);
    }
    desktop.DoEvents();
    if (retry) {
        desktop.MsgBox(contexto.mensajes[kErrorServidor], MsgBoxCritical);
    }
    return copied;
}

} // namespace qv
