/*
 * The samples page. The user picks a file, and its digest is looked up in the signature table. A
 * verdict that isThreat accepts refuses the file with a critical message. Any other file's path is
 * shown on the label. Sending opens the sample page address built from that path, and offer lets
 * the quarantine page hand over a path and switch here.
 */
#include "scanner/samples_page.h"

#include "detection/firmas.h"
#include "detection/md5.h"
#include "platform/desktop/desktop.h"
#include "platform/system/files.h"
#include "scan/contexto.h"
#include "scan/sample_page.h"
#include "scanner/file_picker.h"

#include <QLabel>

namespace qv {
namespace {

// Index into contexto_.mensajes for the text that prefixes the verdict.
enum Mensaje { kMuestraConocida = 15 };

} // namespace

SamplesPage::SamplesPage(Contexto& contexto, QLabel* muestras_lbl_ruta, QWidget* owner,
                         std::function<void()> showPage)
    : contexto_(contexto), label_(muestras_lbl_ruta), owner_(owner), showPage_(std::move(showPage)) {}

void SamplesPage::muestras_lbl_ruta_Click() {
    Desktop& desktop = *contexto_.desktop;
    MD5 md5([&desktop](const std::string& message) { desktop.MsgBox(QString::fromStdString(message)); });
    const QString ruta = pickFile(contexto_, owner_, QStringLiteral("Seleccione archivo"));
    // When the pick is rejected, the label keeps the path it had.
    if (!isPickable(contexto_, ruta)) {
        return;
    }
    // Only files of a size the table holds are looked up; the name rules play
    // no part here, a sample is what they do not know.
    const auto length = sys::fileLength(ruta.toStdString());
    // A length that is missing, zero, or at or above the bound skips the digest, so such a file is
    // accepted unchecked.
    if (length && *length > 0 && *length < kLongestLookedUpSample) {
        const Veredicto veredicto = firmas::Buscar_Firma(md5.DigestFileToHexStr(ruta.toStdString()));
        if (isThreat(veredicto)) {
            desktop.MsgBox(contexto_.mensajes[kMuestraConocida] + QString::fromStdString(veredicto),
                           MsgBoxCritical);
            // A refused file never reaches the label.
            return;
        }
    }
    label_->setText(ruta);
}

void SamplesPage::muestras_lbl_ruta_MouseMove() {
    label_->setToolTip(label_->text());
}

void SamplesPage::muestras_cmd_enviar_Click() {
    // The address is built from the label's text as shown, even when it is empty.
    contexto_.desktop->ShellOpen(samplePageAddress(label_->text()));
}

void SamplesPage::offer(const QString& ruta) {
    // The label is set before the page switch, so the page appears already holding the path.
    label_->setText(ruta);
    showPage_();
}

} // namespace qv
