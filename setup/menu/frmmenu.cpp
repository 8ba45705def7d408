/*
 * Builds the install menu window: a fixed-size form with a painted background, the question label,
 * two install buttons and a forum link. Their texts are set later by one of the six language
 * methods. Each language method passes the shared step table and its language to runLanguageSteps,
 * which looks windows up by name through window(). The install buttons start a program from the
 * menu's folder, the link opens the forum page through explorer.exe, and closing the window ends
 * the program.
 */
#include "setup/menu/frmmenu.h"

#include "components/maker_site.h"
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/house_button.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "platform/system/launch.h"
#include "setup/menu/artwork.h"
#include "setup/menu/idioma_menu.h"

#include <QCloseEvent>

namespace qv::menu {
namespace {

// Both install buttons share their left edge and size and differ only in their top.
GlowButton* installation(QWidget* parent, const char* name, int top) {
    return houseButton(parent, name, QRect(360, top, 6735, 495));
}

} // namespace

frmmenu::frmmenu(Desktop& desktop, const QString& carpeta, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      desktop_(desktop), carpeta_(carpeta) {
    setObjectName(QString::fromLatin1(kFrmmenu));
    setFont(formDefaultFont());
    setWindowIcon(art::programIcon());
    setFixedSize(twipsToPixels(7500), twipsToPixels(3705));
    setAutoFillBackground(true);
    QPalette surface = palette();
    // The question label's top, 1200, is given in pixels here, so the painted banner lies behind
    // lbl_p1 and its white text stays readable.
    surface.setBrush(QPalette::Window, artwork::menuBackground(size(), twipsToPixels(1200)));
    setPalette(surface);

    lbl_p1 = placeNew<CaptionLabel>(this, "lbl_p1", QRect(0, 1200, 7575, 375));
    lbl_p1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl_p1->setFont(designedFont(DesignedFace::msSansSerif, 9.75, true));
    palette::setTextColour(lbl_p1, palette::kWhite);
    lblinfousb = installation(this, "lblinfousb", 1560);
    lblinfoguardian = installation(this, "lblinfoguardian", 2280);
    lbl_dudas = placeNew<ClickLabel>(this, "lbl_dudas", QRect(3600, 3360, 3735, 375));
    lbl_dudas->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont underlined = designedFont(DesignedFace::msSansSerif, 8.25);
    underlined.setUnderline(true);
    lbl_dudas->setFont(underlined);
    palette::setTextColour(lbl_dudas, palette::kLightGrey);
    lbl_dudas->setCursor(art::linkCursor());
    // Plain text keeps the translated captions from being read as rich text.
    for (QLabel* label : {static_cast<QLabel*>(lbl_p1), static_cast<QLabel*>(lbl_dudas)}) {
        label->setTextFormat(Qt::PlainText);
    }

    connect(lblinfousb, &GlowButton::clicked, this, &frmmenu::lblinfousb_Click);
    connect(lblinfoguardian, &GlowButton::clicked, this, &frmmenu::lblinfoguardian_Click);
    connect(lbl_dudas, &ClickLabel::clicked, this, &frmmenu::lbl_dudas_Click);

    centreOnScreen(this);
}

void frmmenu::spanish() {
    aplicarIdioma(Idioma::spanish);
}
void frmmenu::english() {
    aplicarIdioma(Idioma::english);
}
void frmmenu::french() {
    aplicarIdioma(Idioma::french);
}
void frmmenu::italian() {
    aplicarIdioma(Idioma::italian);
}
void frmmenu::portuguese() {
    aplicarIdioma(Idioma::portuguese);
}
void frmmenu::deutsch() {
    aplicarIdioma(Idioma::deutsch);
}

// Every control the steps name is on this window, so no step can fail.
void frmmenu::aplicarIdioma(Idioma idioma) {
    runLanguageSteps(pasosDeIdioma(), {idioma, *this, {}, {}, false});
}

QWidget* frmmenu::window(const QString& name) {
    // Only the name kFrmmenu resolves, to this window; any other name gives nullptr.
    return name == QLatin1StringView(kFrmmenu) ? this : nullptr;
}

void frmmenu::lblinfousb_Click() {
    iniciar("quorvexusb.exe");
}

void frmmenu::lblinfoguardian_Click() {
    iniciar("quorvexguardian.exe");
}

void frmmenu::lbl_dudas_Click() {
    // The forum address follows the program name after two spaces. The window opens normal and
    // focused, and nothing is done with the outcome of Shell.
    desktop_.Shell(QStringLiteral("explorer.exe") + QStringLiteral("  ") + direccionDelForo(),
                   sys::WindowState::NormalFocus);
}

QString frmmenu::direccionDelForo() {
    return QLatin1StringView(sitio::kEmpresa) + QStringLiteral("/foro/");
}

void frmmenu::iniciar(const char* programa) {
    // The path is the menu folder, one backslash and the file name; carpeta_ "D:\setup" gives
    // "D:\setup\" followed by the program's name.
    desktop_.StartProgram(carpeta_ + u'\\' + QLatin1StringView(programa), sys::WindowState::NormalFocus);
}

void frmmenu::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the menu ends the program, not just this window.
    desktop_.EndProgram();
}

} // namespace qv::menu
