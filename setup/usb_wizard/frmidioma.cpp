/*
 * Builds the language picker and, on OK, hands the chosen language to a new wizard window that the
 * picker then owns. The list's rows come from entradasDelSelector, so they follow that table's
 * order. OK only hides the picker, which keeps it and the wizard it holds alive. Closing the
 * picker ends the whole program through the Desktop.
 */
#include "setup/usb_wizard/frmidioma.h"

#include "platform/desktop/button.h"
#include "platform/desktop/choice_list.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "setup/usb_wizard/frmindex.h"
#include "setup/usb_wizard/idioma_asistente.h"

#include <QCloseEvent>
#include <QFrame>

namespace qv::usb {

frmidioma::frmidioma(Desktop& desktop, const QString& carpeta, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      desktop_(desktop), carpeta_(carpeta) {
    desktop_.setProgramTitle(QString::fromLatin1(kTituloPrograma));
    setObjectName(QStringLiteral("frmidioma"));
    setFont(formDefaultFont());
    setWindowTitle(QStringLiteral("Quorvex"));
    setWindowIcon(art::programIcon());
    // Sizes and the placeNew rectangles below are given in twips and turned into pixels.
    setFixedSize(twipsToPixels(1710), twipsToPixels(1740));

    Picture1 = placeNew<QFrame>(this, "Picture1", QRect(120, 120, 1425, 975));
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, palette::kWhite);
    Picture1->setPalette(white);

    // Slightly larger than its frame, so the list's own border is cut away.
    listidioma = placeNew<ChoiceList>(Picture1, "listidioma", QRect(-10, -15, 1455, 1005));
    for (const EntradaIdioma& idioma : entradasDelSelector()) {
        listidioma->addItem(QString::fromLatin1(idioma.entrada));
    }
    // No row starts selected. When the user picks none, cancelar_Click falls back to row 0, the
    // first entry of the table.
    listidioma->setCurrentRow(-1);

    cancelar = placeNew<Button>(this, "cancelar", QRect(120, 1200, 1455, 375));
    cancelar->setFont(designedFont(DesignedFace::tahoma, 8.25));
    Button::Colours colours;
    colours.textPressed = QColor(0x3C, 0x7F, 0xB1);
    colours.textHover = QColor(0x3C, 0x7F, 0xB1);
    cancelar->setColours(colours);
    cancelar->setText(QStringLiteral("Ok"));
    connect(cancelar, &Button::clicked, this, &frmidioma::cancelar_Click);

    centreOnScreen(this);
}

frmidioma::~frmidioma() = default;

void frmidioma::cancelar_Click() {
    if (listidioma->selectedItems().isEmpty()) {
        listidioma->setCurrentRow(0);
    }
    hide();
    // Assigning the unique_ptr destroys any wizard made before, so the picker owns at most one.
    asistente_ = std::make_unique<frmindex>(desktop_, carpeta_);
    // The wizard gets the row's shown text and maps it back to a language itself through
    // idiomaDeEntrada.
    asistente_->Form_Load(listidioma->currentItem()->text());
    asistente_->show();
}

void frmidioma::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing this window ends the program, not only the picker.
    desktop_.EndProgram();
}

} // namespace qv::usb
