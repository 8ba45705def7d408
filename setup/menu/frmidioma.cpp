/*
 * Builds the language picker from one table. Each row gives a button's top, object name, caption
 * and the menu method it runs. The constructor creates the buttons in row order and stores each
 * one through the matching public pointer. A click runs that method on the menu, shows the menu,
 * records the choice, then closes and deletes the picker. Closing without a choice ends the
 * program.
 */
#include "setup/menu/frmidioma.h"

#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/shared_art.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "setup/menu/frmmenu.h"

#include <QCloseEvent>

namespace qv::menu {
namespace {

// The buttons from top to bottom, each with the menu's language method it runs.
struct Boton {
    int top;
    const char* nombre;
    const char* caption;
    void (frmmenu::*metodo)();
};
// Row i is stored through controles[i], so the row order must match the pointer array in the
// constructor. The tops step by 480 in the units of the button rectangles.
constexpr Boton kBotones[] = {
    {240, "spanish", "Español", &frmmenu::spanish},
    {720, "english", "English", &frmmenu::english},
    {1200, "portuguese", "Português", &frmmenu::portuguese},
    {1680, "deutsch", "Deutsch", &frmmenu::deutsch},
    {2160, "italian", "Italiano", &frmmenu::italian},
    {2640, "GlowButton1", "Français", &frmmenu::french},
};

} // namespace

frmidioma::frmidioma(Desktop& desktop, frmmenu& menu, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      desktop_(desktop), menu_(menu) {
    setObjectName(QStringLiteral("frmidioma"));
    setFont(formDefaultFont());
    setWindowTitle(QStringLiteral("Quorvex Antivirus"));
    setWindowIcon(art::programIcon());
    setFixedSize(twipsToPixels(3150), twipsToPixels(3255));
    std::array<GlowButton**, 6> controles = {&spanish, &english, &portuguese,
                                             &deutsch, &italian, &GlowButton1};
    for (std::size_t fila = 0; fila < std::size(kBotones); ++fila) {
        const Boton& boton = kBotones[fila];
        auto* control = placeNew<GlowButton>(this, boton.nombre, QRect(240, boton.top, 2655, 375));
        control->setButtonStyle(2);
        control->setBackColor(QColor(0xEC, 0xEB, 0xE7));
        control->setFont(designedFont(DesignedFace::tahoma, 8.25));
        control->setText(QString::fromUtf8(boton.caption));
        // The lambda keeps a pointer into the static table, which outlives every button.
        connect(control, &GlowButton::clicked, this, [this, boton = &boton] { idioma_Click(boton->metodo); });
        *controles[fila] = control;
    }
    centreOnScreen(this);
}

void frmidioma::idioma_Click(void (frmmenu::*metodo)()) {
    (menu_.*metodo)();
    menu_.show();
    // elegido_ is set before close() so that closeEvent sees a choice was made and does not end
    // the program.
    elegido_ = true;
    close();
    // deleteLater frees the picker once control has returned to the event loop, after this click
    // handler has finished.
    deleteLater();
}

// Closed by its title bar before a choice, the picker ends the program.
void frmidioma::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!elegido_) {
        desktop_.EndProgram();
    }
}

} // namespace qv::menu
