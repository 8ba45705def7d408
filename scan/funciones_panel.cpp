/*
 * Builds the panel's threat text and fills its completion page from the language's messages,
 * joining lines with CRLF.
 */
#include "platform/desktop/desktop.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/funciones.h"

#include <QLabel>

namespace qv {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

QString threatText(const Contexto& contexto, const QString& ruta, const QString& veredicto) {
    return contexto.mensajes[4] + kLineEnd + ruta + kLineEnd + kLineEnd + contexto.mensajes[5] + kLineEnd +
           veredicto;
}

void Mostrar_Terminado(Contexto& contexto) {
    frmpanel* panel = contexto.panel;
    // Without a panel nothing is shown and the call returns at once.
    if (panel == nullptr) {
        return;
    }
    panel->showPage(frmpanel::Pagina::ok);
    panel->ok_lbl_titulo->setText(contexto.mensajes[7]);
    // The two leading line ends set message 8 below the title.
    panel->ok_lbl_info->setText(kLineEnd + kLineEnd + contexto.mensajes[8]);
    contexto.desktop->DoEvents();
    panel->showModally();
}

} // namespace qv
