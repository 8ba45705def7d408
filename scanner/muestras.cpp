/*
 * The samples page. Clicking the path label picks a file, and the file's digest is looked up with
 * firmas::Buscar_Firma. A file found to be a threat is refused with a critical message naming the
 * verdict. Any other file's path goes on the label. The send button opens samplePageAddress for
 * the label's text, and ofrecer lets another page put a path on the label and then show this page.
 */
#include "scanner/muestras.h"

#include "detection/firmas.h"
#include "detection/md5.h"
#include "platform/desktop/desktop.h"
#include "platform/system/files.h"
#include "scan/contexto.h"
#include "scan/sitio.h"
#include "scanner/muestras_selector.h"

#include <QLabel>

namespace qv {
namespace {

// Slot of contexto_.mensajes whose text comes before the verdict in the refusal message.
enum Mensaje { kMuestraConocida = 15 };

} // namespace

PaginaMuestras::PaginaMuestras(Contexto& contexto, QLabel* muestras_lbl_ruta, QWidget* owner,
                               std::function<void()> mostrarPagina)
    : contexto_(contexto), muestras_lbl_ruta_(muestras_lbl_ruta), owner_(owner),
      mostrarPagina_(std::move(mostrarPagina)) {}

void PaginaMuestras::muestras_lbl_ruta_Click() {
    Desktop& desktop = *contexto_.desktop;
    // md5 reports its own errors through the desktop's message box.
    MD5 md5([&desktop](const std::string& message) { desktop.MsgBox(QString::fromStdString(message)); });
    const QString ruta = pickFile(contexto_, owner_, QStringLiteral("Seleccione archivo"));
    // A cancelled or unusable pick returns here and leaves the label's earlier path in place.
    if (!isPickable(contexto_, ruta)) {
        return;
    }
    // Only files of a size the table holds are looked up; the name rules play
    // no part here, a sample is what they do not know.
    const auto length = sys::fileLength(ruta.toStdString());
    // An empty file, one whose length can't be read, or one of kLongestLookedUpSample bytes or
    // more skips the lookup and is accepted as it is.
    if (length && *length > 0 && *length < kLongestLookedUpSample) {
        const Veredicto veredicto = firmas::Buscar_Firma(md5.DigestFileToHexStr(ruta.toStdString()));
        if (isThreat(veredicto)) {
            // Returning before setText keeps the label on its previous path.
            desktop.MsgBox(contexto_.mensajes[kMuestraConocida] + QString::fromStdString(veredicto),
                           MsgBoxCritical);
            return;
        }
    }
    muestras_lbl_ruta_->setText(ruta);
}

void PaginaMuestras::muestras_lbl_ruta_MouseMove() {
    muestras_lbl_ruta_->setToolTip(muestras_lbl_ruta_->text());
}

void PaginaMuestras::muestras_cmd_enviar_Click() {
    // Whatever the label shows is sent, including an empty text when nothing was picked.
    contexto_.desktop->ShellOpen(samplePageAddress(muestras_lbl_ruta_->text()));
}

void PaginaMuestras::ofrecer(const QString& ruta) {
    muestras_lbl_ruta_->setText(ruta);
    mostrarPagina_();
}

} // namespace qv
