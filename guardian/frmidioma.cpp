/*
 * Shows the language list and decides at start-up whether the picker is needed. Form_Load looks
 * for the language file. When the file exists, it preselects the matching entry and loads the tray
 * window at once. Otherwise cmdok_Click writes the chosen entry to that file, in lower case, and
 * then loads the tray window. Once the tray is loaded, closing the picker only hides it; before
 * that, closing ends the program.
 */
#include "guardian/frmidioma.h"

#include "guardian/artwork.h"
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/idioma.h"
#include "platform/desktop/choice_list.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/files.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPainter>

namespace qv::guardian {
namespace {

// 1 when a listing of the path, folders, hidden and system entries included,
// yields a name that is not blank, else 0.
int existeEntrada(const QString& ruta) {
    sys::DirListing listado(ruta.toStdString(), sys::Hidden | sys::System | sys::Directory);
    const auto primera = listado.next();
    // For example, a first entry named only with blanks counts as absent, as does an empty
    // listing.
    return primera && primera->name.find_first_not_of(' ') != std::string::npos ? 1 : 0;
}

} // namespace

ImagenOk::ImagenOk(QWidget* parent) : HoverButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ImagenOk::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is drawn at the button's current size, in the lit or plain form that isLit
    // reports.
    painter.drawPixmap(0, 0, artwork::okPicture(size(), isLit()));
}

frmidioma::frmidioma(Contexto& contexto, fmrguardiantr& bandeja) : contexto_(contexto), bandeja_(bandeja) {
    setObjectName(QStringLiteral("frmidioma"));
    setFont(formDefaultFont());
    setWindowTitle(QStringLiteral("Quorvex"));
    // A fixed single border with only the close box.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(artwork::guardianIcon());
    setFixedSize(twipsToPixels(1665), twipsToPixels(1710));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette blanco = Picture1->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(blanco);
    placeInTwips(Picture1, 120, 120, 1425, 975);

    listidioma = new ChoiceList(Picture1);
    listidioma->setObjectName(QStringLiteral("listidioma"));
    listidioma->setFrameShape(QFrame::NoFrame);
    listidioma->setGeometry(Picture1->rect());
    listidioma->addItems(entradasIdioma());
    // Row -1 leaves nothing selected, so textoLista stays empty until the user chooses or
    // Form_Load finds a match.
    listidioma->setCurrentRow(-1);

    cmdok = new ImagenOk(this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    placeInTwips(cmdok, 120, 1200, 1455, 375);
    connect(cmdok, &QAbstractButton::clicked, this, &frmidioma::cmdok_Click);

    centreOnScreen(this);
}

QString frmidioma::textoLista() const {
    const QListWidgetItem* seleccion = listidioma->currentItem();
    // A current item that is not selected counts as no choice.
    return seleccion != nullptr && seleccion->isSelected() ? seleccion->text() : QString();
}

bool frmidioma::Form_Load() {
    const QString archivo = contexto_.archivo(QString::fromLatin1(kArchivoIdioma));
    existe = existeEntrada(archivo);
    if (existe == 0) {
        // With no file nothing is loaded yet, and the caller shows the picker.
        return true;
    }
    // A file that cannot be read selects nothing, which the tray window runs
    // in English.
    if (const auto linea = sys::readFirstLine(archivo.toStdString())) {
        const QList<QListWidgetItem*> iguales =
            listidioma->findItems(QString::fromStdString(*linea), Qt::MatchFixedString);
        if (!iguales.isEmpty()) {
            listidioma->setCurrentItem(iguales.first());
        }
    }
    cargarBandeja();
    return false;
}

void frmidioma::cmdok_Click() {
    if (textoLista().isEmpty()) {
        // OK with nothing chosen takes the first entry.
        listidioma->setCurrentRow(0);
    }
    // A folder where no file can be written keeps the choice for this run only.
    const QString clave = textoLista().toLower() + QStringLiteral("\r\n");
    sys::writeTextFile(contexto_.archivo(QString::fromLatin1(kArchivoIdioma)).toStdString(),
                       clave.toStdString());
    cargarBandeja();
}

void frmidioma::cargarBandeja() {
    // Set before loading, so from here on a close only hides the picker.
    bandejaCargada_ = true;
    hide();
    bandeja_.Form_Load(textoLista());
}

void frmidioma::closeEvent(QCloseEvent* event) {
    if (bandejaCargada_) {
        event->ignore();
        hide();
        return;
    }
    event->accept();
    // Closing before the tray window has loaded ends the whole program.
    contexto_.desktop->EndProgram();
}

} // namespace qv::guardian
