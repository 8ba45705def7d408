#include "setup/menu/frmmenu.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/glow_button.h"
#include "platform/desktop/maker_site.h"
#include "platform/desktop/units.h"
#include "platform/system/launch.h"
#include "setup/menu/artwork.h"
#include "setup/menu/idioma_menu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace qv::menu {
namespace {

template <typename Control>
Control* place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    placeInTwips(control, left, top, width, height);
    return control;
}

QFont fontOf(const char* family, double points, bool bold = false) {
    QFont chosen(QString::fromLatin1(family));
    chosen.setPointSizeF(points);
    chosen.setBold(bold);
    return chosen;
}

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

GlowButton* installation(QWidget* parent, const char* name, int top) {
    auto* button = place<GlowButton>(parent, name, 360, top, 6735, 495);
    button->setButtonStyle(3);
    button->setColorScheme(2);
    button->setBackColor(QColor(0xE3, 0xE3, 0xE3));
    button->setFont(fontOf("Tahoma", 8.25));
    return button;
}

} // namespace

frmmenu::frmmenu(Desktop& desktop, const QString& carpeta, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      desktop_(desktop), carpeta_(carpeta) {
    setObjectName(QString::fromLatin1(kFrmmenu));
    setWindowIcon(artwork::programIcon());
    setFixedSize(twipsToPixels(7500), twipsToPixels(3705));
    setAutoFillBackground(true);
    QPalette surface = palette();
    surface.setBrush(QPalette::Window, artwork::menuBackground(size(), twipsToPixels(1200)));
    setPalette(surface);

    lbl_p1 = place<QLabel>(this, "lbl_p1", 0, 1200, 7575, 375);
    lbl_p1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl_p1->setFont(fontOf("MS Sans Serif", 9.75, true));
    setTextColour(lbl_p1, Qt::white);
    lblinfousb = installation(this, "lblinfousb", 1560);
    lblinfoguardian = installation(this, "lblinfoguardian", 2280);
    lbl_dudas = place<QLabel>(this, "lbl_dudas", 3600, 3360, 3735, 375);
    lbl_dudas->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont underlined = fontOf("MS Sans Serif", 8.25);
    underlined.setUnderline(true);
    lbl_dudas->setFont(underlined);
    setTextColour(lbl_dudas, QColor(0xE0, 0xE0, 0xE0));
    lbl_dudas->setCursor(Qt::PointingHandCursor);
    lbl_dudas->installEventFilter(this);
    for (QLabel* label : {lbl_p1, lbl_dudas}) {
        label->setTextFormat(Qt::PlainText);
    }

    connect(lblinfousb, &GlowButton::clicked, this, &frmmenu::lblinfousb_Click);
    connect(lblinfoguardian, &GlowButton::clicked, this, &frmmenu::lblinfoguardian_Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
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
    return name == QLatin1StringView(kFrmmenu) ? this : nullptr;
}

void frmmenu::lblinfousb_Click() {
    iniciar("quorvexusb.exe");
}

void frmmenu::lblinfoguardian_Click() {
    iniciar("quorvexguardian.exe");
}

void frmmenu::lbl_dudas_Click() {
    desktop_.Shell(QStringLiteral("explorer.exe") + QStringLiteral("  ") + direccionDelForo(),
                   sys::WindowState::NormalFocus);
}

QString frmmenu::direccionDelForo() {
    return QLatin1StringView(sitio::kEmpresa) + QStringLiteral("/foro/");
}

void frmmenu::iniciar(const char* programa) {
    desktop_.StartProgram(carpeta_ + u'\\' + QLatin1StringView(programa), sys::WindowState::NormalFocus);
}

void frmmenu::closeEvent(QCloseEvent* event) {
    event->accept();
    desktop_.EndProgram();
}

// lbl_dudas takes clicks: a press and release of the left button over it.
bool frmmenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbl_dudas && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            lbl_dudas->rect().contains(release->position().toPoint())) {
            lbl_dudas_Click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv::menu
