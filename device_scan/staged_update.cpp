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
    sys::setAttributes(ini, sys::Normal);
    desktop.DoEvents();
    desktop.DoEvents();
    const bool copied = sys::replaceFileWithCopy(
        (ownFolder + QStringLiteral("\\update.exe")).toStdString(),
        (ownFolder + QStringLiteral("\\") + QLatin1String(kQvguardFileName)).toStdString());
    if (!copied || !sys::deleteFile(ini)) {
        sys::setAttributes(ini, sys::Hidden | sys::System);
    }
    desktop.DoEvents();
    if (!copied) {
        desktop.MsgBox(contexto.mensajes[kErrorServidor], MsgBoxCritical);
    }
    return copied;
}

} // namespace qv
