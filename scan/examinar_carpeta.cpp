/*
 * Passes the prompt and starting folder to the context's desktop folder browser and returns its
 * answer.
 */
#include "scan/examinar_carpeta.h"

#include "platform/desktop/desktop.h"
#include "scan/contexto.h"

namespace qv {

QString Examinar_Carpeta(Contexto& contexto, QWidget* owner, const QString& titulo, const QString& raiz) {
    return contexto.desktop->BrowseForFolder(owner, titulo, raiz);
}

} // namespace qv
