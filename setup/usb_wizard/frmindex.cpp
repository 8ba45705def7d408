/*
 * Builds the wizard window and drives its pages. The constructor lays out every control in twips
 * turned into pixels, with the drive page (seldis) and the progress page (pro) hidden. Form_Load
 * must then apply a language, since every caption and message comes from mensajes, which the
 * language steps fill. paso counts the page: Next and Back move it between 0 and 3, and Next on
 * page 2 starts Timerpro, whose ticks install onto the drive chosen in disco. Every way out goes
 * through terminar, which marks terminado_ before the Desktop ends the program.
 */
#include "setup/usb_wizard/frmindex.h"

#include "components/vista_progress.h"
#include "platform/desktop/button.h"
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/drive_list_box.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "platform/desktop/window_timer.h"
#include "platform/system/drives.h"
#include "setup/usb_wizard/artwork.h"
#include "setup/usb_wizard/icono_seguridad.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace qv::usb {
namespace {

constexpr int kWindowWidth = 7470;
constexpr int kWindowHeight = 5625;
constexpr int kTitleTop = 1245;
constexpr int kHintTop = 4680;
// Icons are squares of kIconSide twips. The selected one moves up from kIconTop to kRaisedIconTop,
// which is 600 twips higher.
constexpr int kIconSide = 720;
constexpr int kIconTop = 1800;
constexpr int kRaisedIconTop = 1200;
// Left edge of ico1 .. ico7; from left to right they run 3, 4, 2, 1, 5, 6, 7.
constexpr int kIconLefts[] = {3000, 2040, 240, 1080, 3960, 4920, 5880};
constexpr int kInstallInterval = 100;

// Both pages share this place and size, so showing one in place of the other swaps the page. Each
// starts hidden until siguiente_Click shows it.
QWidget* whitePanel(QWidget* parent, const char* name) {
    auto* panel = placeNew<QWidget>(parent, name, QRect(360, 1560, 6735, 3015));
    panel->setAutoFillBackground(true);
    QPalette surface = panel->palette();
    surface.setColor(QPalette::Window, palette::kWhite);
    panel->setPalette(surface);
    panel->hide();
    return panel;
}

// Plain text keeps texts from the message table from being read as rich text. colour sets the text
// colour.
CaptionLabel* label(QWidget* parent, const char* name, const QRect& twips, const QColor& colour) {
    auto* caption = placeNew<CaptionLabel>(parent, name, twips);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setFont(designedFont(DesignedFace::msSansSerif, 8.25));
    palette::setTextColour(caption, colour);
    return caption;
}

} // namespace

frmindex::frmindex(Desktop& desktop, const QString& carpeta, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      desktop_(desktop), carpeta_(carpeta) {
    setObjectName(QStringLiteral("frmindex"));
    setFont(formDefaultFont());
    setWindowIcon(art::programIcon());
    setFixedSize(twipsToPixels(kWindowWidth), twipsToPixels(kWindowHeight));
    setAutoFillBackground(true);
    QPalette surface = palette();
    // The background is drawn once for the fixed size, with its strips at the title and hint rows,
    // so the white lbltxt and lblinfo sit on them.
    surface.setBrush(QPalette::Window,
                     artwork::background(size(), twipsToPixels(kTitleTop), twipsToPixels(kHintTop)));
    setPalette(surface);

    lbltxt = label(this, "lbltxt", QRect(360, kTitleTop, 6735, 375), palette::kWhite);
    lbltxt->setFont(designedFont(DesignedFace::arial, 9.75, true));
    lblinfo = label(this, "lblinfo", QRect(360, kHintTop, 6735, 375), palette::kWhite);

    Image2 = placeNew<QLabel>(this, "Image2", QRect(2400, 1560, 2775, 2970));
    Image2->setPixmap(artwork::largePicture(Image2->size()));

    seldis = whitePanel(this, "seldis");
    disco = placeNew<DriveListBox>(seldis, "disco", QRect(2400, 600, 1695, 360));
    disco->setTextColour(palette::kMenuGrey);
    actulizar = placeNew<ClickLabel>(seldis, "actulizar", QRect(4320, 600, 360, 360));
    actulizar->setPixmap(artwork::refreshPicture(actulizar->width()));
    ayuda = placeNew<ClickLabel>(seldis, "ayuda", QRect(4800, 600, 375, 375));
    ayuda->setPixmap(artwork::helpPicture(ayuda->width()));
    for (ClickLabel* picture : {actulizar, ayuda}) {
        picture->setCursor(art::linkCursor());
    }
    for (int numero = 1; numero <= 7; ++numero) {
        // numero runs from 1 to 7 so that names, icon files and click arguments match the ico1 to
        // ico7 numbering, while the slot is numero - 1. For numero 3, ico[2] is placed at left 240
        // and shows seguridad3.dll from the wizard's folder.
        ClickLabel*& image = ico[static_cast<std::size_t>(numero - 1)];
        image = placeNew<ClickLabel>(seldis, QStringLiteral("ico%1").arg(numero).toLatin1().constData(),
                                     QRect(kIconLefts[numero - 1], kIconTop, kIconSide, kIconSide));
        image->setAlignment(Qt::AlignCenter);
        image->setPixmap(securityIconPicture(enCarpeta(QStringLiteral("seguridad%1.dll").arg(numero)),
                                             twipsToPixels(kIconSide)));
        // numero is captured by value, so each icon reports its own number.
        connect(image, &ClickLabel::clicked, this, [this, numero] { ico_Click(numero); });
    }

    pro = whitePanel(this, "pro");
    lblaccion = label(pro, "lblaccion", QRect(360, 720, 4215, 375), palette::kMenuGrey);
    progreso = placeNew<VistaProgressPorcent>(pro, "progreso", QRect(360, 1200, 5895, 225));

    const auto button = [this](const char* name, int left) {
        auto* control = placeNew<Button>(this, name, QRect(left, 5160, 1335, 375));
        control->setFont(designedFont(DesignedFace::tahoma, 8.25));
        return control;
    };
    atras = button("atras", 3120);
    siguiente = button("siguiente", 4560);
    cancelar = button("cancelar", 6000);

    // Only siguiente_Click starts it, when paso reaches 2; cancelar_Click pauses and resumes it
    // around its question.
    Timerpro = new QTimer(this);
    Timerpro->setObjectName(QStringLiteral("Timerpro"));
    setWindowTimer(*Timerpro, kInstallInterval);

    connect(siguiente, &Button::clicked, this, &frmindex::siguiente_Click);
    connect(atras, &Button::clicked, this, &frmindex::atras_Click);
    connect(cancelar, &Button::clicked, this, &frmindex::cancelar_Click);
    connect(ayuda, &ClickLabel::clicked, this, &frmindex::ayuda_Click);
    connect(actulizar, &ClickLabel::clicked, this, &frmindex::actulizar_Click);
    connect(Timerpro, &QTimer::timeout, this, &frmindex::Timerpro_Timer);

    centreOnScreen(this);
}

frmindex::~frmindex() = default;

void frmindex::Form_Load(const QString& idiomaElegido) {
    // An unknown entry applies no language and leaves lenguaje empty. mensajes then keeps its
    // empty strings.
    if (const auto elegido = idiomaDeEntrada(idiomaElegido)) {
        aplicarIdioma(elegido->idioma);
        lenguaje = QString::fromLatin1(elegido->clave);
    }
    lbltxt->setText(mensajes[0]);
    lblinfo->setText(mensajes[1]);
    // Icon 5 is the default security icon until ico_Click picks another; no icon is raised to show
    // it.
    icono = 5;
}

void frmindex::spanish() {
    aplicarIdioma(Idioma::spanish);
}
void frmindex::english() {
    aplicarIdioma(Idioma::english);
}
void frmindex::french() {
    aplicarIdioma(Idioma::french);
}
void frmindex::italian() {
    aplicarIdioma(Idioma::italian);
}
void frmindex::portuguese() {
    aplicarIdioma(Idioma::portuguese);
}
void frmindex::deutsch() {
    aplicarIdioma(Idioma::deutsch);
}

// Every control the steps name is on this window, so no step can fail.
void frmindex::aplicarIdioma(Idioma idioma) {
    // Runs every step of pasosDeIdioma for this language. Steps that name kFrmindex resolve to
    // this window, and the message steps fill mensajes.
    runLanguageSteps(pasosDeIdioma(), {idioma, *this, mensajes, {}, false});
}

QWidget* frmindex::window(const QString& name) {
    // Steps name their window by string, and only kFrmindex resolves, to this window.
    return name == QLatin1StringView(kFrmindex) ? this : nullptr;
}

void frmindex::siguiente_Click() {
    // Only a removable drive takes the installation.
    if (paso == 1 && sys::driveType(enRaiz({}).toStdString()) != sys::RemovableDrive) {
        // paso is not advanced, so the user stays on the drive page.
        desktop_.MsgBox(mensajes[6], MsgBoxInformation);
        return;
    }
    // The pages are 0 welcome, 1 drive and icon, 2 installing and 3 done. copiarQuorvex calls this
    // method again after the last tick, which takes paso from 2 to 3.
    paso += 1;
    if (paso == 1) {
        lbltxt->setText(mensajes[2]);
        lblinfo->setText(mensajes[3]);
        seldis->show();
    }
    if (paso == 2) {
        siguiente->setEnabled(false);
        atras->setEnabled(false);
        seldis->hide();
        pro->show();
        lbltxt->setText(mensajes[5]);
        lblinfo->setText(QString());
        // Back and Next stay disabled while installing, so paso cannot change under the ticks.
        // etapa counts the ticks themselves.
        Timerpro->start();
    }
    if (paso > 2) {
        lbltxt->setText(mensajes[13]);
        lblinfo->setText(mensajes[14]);
        pro->hide();
        cancelar->setText(mensajes[15]);
        siguiente->setEnabled(false);
        atras->setEnabled(false);
        // Clamped so that any further call stays on the done page. cancelar_Click treats paso 3 as
        // finished and ends without asking.
        paso = 3;
    }
}

void frmindex::atras_Click() {
    // Back is disabled from page 2 on, so this runs only from page 0 or 1. From page 0, paso would
    // drop to -1 and is clamped back to 0.
    paso -= 1;
    if (paso < 1) {
        lbltxt->setText(mensajes[0]);
        lblinfo->setText(mensajes[1]);
        seldis->hide();
        paso = 0;
    }
}

void frmindex::cancelar_Click() {
    if (paso == 3) {
        terminar();
        return;
    }
    // The installation waits while the question is open.
    const bool instalando = Timerpro->isActive();
    Timerpro->stop();
    if (desktop_.MsgBox(mensajes[17], MsgBoxQuestion | MsgBoxYesNo) == MsgBoxYes) {
        terminar();
        return;
    }
    // Restarted only if it was running, so a No before installing or after it starts no ticks.
    if (instalando) {
        Timerpro->start();
    }
}

void frmindex::ayuda_Click() {
    desktop_.MsgBox(mensajes[4], MsgBoxInformation);
}

void frmindex::actulizar_Click() {
    disco->Refresh();
}

void frmindex::ico_Click(int numero) {
    for (int otro = 1; otro <= 7; ++otro) {
        ClickLabel* image = ico[static_cast<std::size_t>(otro - 1)];
        // The clicked icon is raised and every other one goes back to kIconTop, so at most one
        // stands raised; x is kept.
        image->move(image->x(), twipsToPixels(otro == numero ? kRaisedIconTop : kIconTop));
    }
    // copiarIcono uses icono to pick seguridadN.dll, which it copies to the drive as quorvex.ico.
    icono = numero;
}

void frmindex::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing by the window frame ends the program the same way as a Yes to Cancel's question.
    terminar();
}

void frmindex::terminar() {
    // Set before EndProgram so that dejarCorrer, called inside a tick, reports the end and the
    // tick stops without an error box.
    terminado_ = true;
    desktop_.EndProgram();
}

QString frmindex::enRaiz(const QString& nombre) const {
    // Only the first character of the selected entry is kept, as the drive letter. An entry
    // starting with E and the name Portables give E:\Portables. An empty name gives the root
    // itself, which siguiente_Click checks.
    return disco->Drive().left(1) + QStringLiteral(":\\") + nombre;
}

QString frmindex::enCarpeta(const QString& nombre) const {
    // Joined with a backslash: a folder C:\Q and seguridad3.dll give C:\Q\seguridad3.dll.
    return carpeta_ + u'\\' + nombre;
}

} // namespace qv::usb
