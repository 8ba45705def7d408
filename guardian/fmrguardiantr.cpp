/*
 * Builds the hidden tray window's menu and connects each item to its handler. Once Form_Load has
 * run, it checks the type of every drive letter on each tick of revisa. Each poll compares every
 * letter with the baseline in base_tipos. When a letter other than A changes to removable, its
 * path is written to estado.ini, qvguard is started, and the baseline is read again. The
 * sondeando_ flag is set for the length of a poll by Marca. While it is set, a tick that arrives
 * during the hand-over's event pumping cannot start a nested poll. Link items are resolved through
 * direccionDeEnlace, and update items are passed to the optional UpdateHooks.
 */
#include "guardian/fmrguardiantr.h"

#include "guardian/artwork.h"
#include "guardian/contexto.h"
#include "guardian/enlaces.h"
#include "guardian/textos_bandeja.h"
#include "guardian/update_hooks.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_timer.h"
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/launch.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <string>

namespace qv::guardian {
namespace {

// Index i stands for the letter with code 65 + i, named with its colon.
QString nombreDeLetra(int indice) {
    // For example, index 2 gives "C:". The watch uses indices 0 to kLetras - 1.
    return QString(QChar(u'A' + indice)) + u':';
}

// The int returned by sys::driveType is what the poll compares with base_tipos and with
// sys::RemovableDrive.
int tipoDeUnidad(const QString& nombre) {
    return sys::driveType(nombre.toStdString());
}

QAction* separador(QMenu* menu, const char* nombre) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(nombre));
    return action;
}

// The item is identified by its object name, not its caption, because captions change with the
// language. The link handler and the caption steps both look items up by that name.
QAction* elemento(QMenu* menu, const char* nombre, const char* caption) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(nombre));
    return action;
}

QMenu* submenu(QMenu* menu, const char* nombre, const char* caption) {
    // The submenu's own item carries the name and the caption.
    QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
    sub->menuAction()->setObjectName(QString::fromLatin1(nombre));
    return sub;
}

// The caption steps name the tray window, whose menu items they find by name.
class EstaVentana : public LanguageWindows {
public:
    explicit EstaVentana(QWidget& ventana) : ventana_(ventana) {}
    // Returns the tray window for any name asked for, so every caption step works on this window's
    // menu items.
    QWidget* window(const QString&) override { return &ventana_; }

private:
    QWidget& ventana_;
};

// Clears a flag when the scope ends, however it ends.
class Marca {
public:
    // Holds a reference, so a Marca must not outlive the flag it guards.
    explicit Marca(bool& flag) : flag_(flag) { flag_ = true; }
    ~Marca() { flag_ = false; }
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;

private:
    bool& flag_;
};

} // namespace

// revisa is set up here but only started in Form_Load, after cargadiscos has read the baseline.
// That way the first tick never compares against the zero-initialised base_tipos.
fmrguardiantr::fmrguardiantr(Contexto& contexto, UpdateHooks* actualizacion)
    : contexto_(contexto), actualizacion_(actualizacion), bandeja_(contexto.desktop->tray()) {
    setObjectName(QStringLiteral("fmrguardiantr"));
    setFont(formDefaultFont());
    setWindowTitle(QString::fromLatin1(kTitulo));
    // No border, minimised and out of the task bar; the window is never shown.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMinimized);
    setWindowIcon(artwork::guardianIcon());
    contexto_.desktop->setProgramTitle(QString::fromLatin1(kTituloPrograma));

    revisa = new QTimer(this);
    revisa->setObjectName(QStringLiteral("revisa"));
    setWindowTimer(*revisa, kIntervaloRevisa);
    connect(revisa, &QTimer::timeout, this, &fmrguardiantr::revisa_Timer);

    crearMenu();
}

fmrguardiantr::~fmrguardiantr() = default;

void fmrguardiantr::crearMenu() {
    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu"));

    links = submenu(menu, "links", "Links");
    soporte = elemento(links, "soporte", "Soporte Tecnico");
    blog = elemento(links, "blog", "Blog de Quorvex Lab");
    colabora = elemento(links, "colabora", "Colaborar con Quorvex");
    web = elemento(links, "web", "Visitar Sitio Web");
    line2 = separador(menu, "line2");
    actualizar = submenu(menu, "actualizar", "Actualizar Firmas");
    update_auto = elemento(actualizar, "update_auto", "Descargar Actualizacion Ahora");
    manual = elemento(actualizar, "manual", "Asistente Actualizacion Manual");
    abrirguardian = elemento(menu, "abrirguardian", "Mostrar Quorvex Antivirus");
    line = separador(menu, "line");
    terminar = elemento(menu, "terminar", "Activar Guardian");
    // The switch starts checked, which matches the watch that Form_Load starts.
    terminar->setCheckable(true);
    terminar->setChecked(true);
    cerrar = elemento(menu, "cerrar", "Cerrar Guardian");
    line3 = separador(menu, "line3");
    // Choosing it only closes the menu, as choosing any item does.
    ocultar = elemento(menu, "ocultar", "Ocultar Menu");

    for (QAction* enlace : {soporte, blog, colabora, web}) {
        // The lambda captures the action pointer, so one lambda shape serves all four links. The
        // object name it passes is the key direccionDeEnlace looks up.
        connect(enlace, &QAction::triggered, this, [this, enlace] { enlace_Click(enlace->objectName()); });
    }
    connect(abrirguardian, &QAction::triggered, this, &fmrguardiantr::abrirguardian_Click);
    connect(cerrar, &QAction::triggered, this, &fmrguardiantr::cerrar_Click);
    connect(terminar, &QAction::triggered, this, [this] {
        // The menu flips a checkable item's mark before it reports the click;
        // the click decides from the mark the user saw.
        terminar->setChecked(!terminar->isChecked());
        terminar_Click();
    });
    connect(update_auto, &QAction::triggered, this, [this] {
        if (actualizacion_ != nullptr) {
            actualizacion_->update_auto_Click();
        }
    });
    connect(manual, &QAction::triggered, this, [this] {
        if (actualizacion_ != nullptr) {
            actualizacion_->manual_Click();
        }
    });
    // aboutToShow fires each time the update submenu opens, before its items appear, so the update
    // side acts at that moment.
    connect(actualizar, &QMenu::aboutToShow, this, [this] {
        if (actualizacion_ != nullptr) {
            actualizacion_->actualizar_Click();
        }
    });
}

// The order of steps matters. The language runs first so texto_icono holds its text before
// AddTrayIcon uses it. The baseline is read before the timer starts, and the update side starts
// last.
void fmrguardiantr::Form_Load(const QString& textoIdioma) {
    const Idioma idioma = idiomaAplicado(textoIdioma);
    aplicarIdioma(idioma);
    if (actualizacion_ != nullptr) {
        actualizacion_->aplicarIdioma(idioma);
    }
    bandeja_.AddTrayIcon(this, windowIcon(), texto_icono);
    cargadiscos();
    revisa->start();
    if (actualizacion_ != nullptr) {
        actualizacion_->iniciar();
    }
}

// --- languages ---

void fmrguardiantr::aplicarIdioma(Idioma idioma) {
    // The steps write into this array rather than into the members. It is seeded with the current
    // texts and copied back afterwards.
    std::array<QString, kTextosBandeja> textos{texto_icono, pregunta_cerrar};
    EstaVentana ventana(*this);
    runLanguageSteps(textosBandeja(), LanguageRun{idioma, ventana, textos, {}});
    texto_icono = textos[kTextoIcono];
    pregunta_cerrar = textos[kPreguntaCerrar];
    // Spanish uses the captions crearMenu gave, so the caption steps only run for the other
    // languages.
    if (idioma != Idioma::spanish) {
        runLanguageSteps(captionsMenu(), LanguageRun{idioma, ventana, {}, {}});
    }
}

void fmrguardiantr::spanish() {
    aplicarIdioma(Idioma::spanish);
}
void fmrguardiantr::english() {
    aplicarIdioma(Idioma::english);
}
void fmrguardiantr::portuguese() {
    aplicarIdioma(Idioma::portuguese);
}
void fmrguardiantr::french() {
    aplicarIdioma(Idioma::french);
}
void fmrguardiantr::italian() {
    aplicarIdioma(Idioma::italian);
}
void fmrguardiantr::deutsch() {
    aplicarIdioma(Idioma::deutsch);
}

// --- the drive watch ---

void fmrguardiantr::cargadiscos() {
    // Rebuilds base_tipos for every letter. It runs before the first poll and again after each
    // hand-over.
    for (int i = 0; i < kLetras; ++i) {
        base_tipos[static_cast<std::size_t>(i)] = tipoDeUnidad(nombreDeLetra(i));
    }
}

// For example, a stick appears as E: (index 4) where the baseline was not removable. E's type now
// reads removable, so disco_nuevo becomes "E:\" and qvguard starts. The reread baseline then holds
// removable for E, so the next tick sees no change.
void fmrguardiantr::revisa_Timer() {
    // The hand-over lets pending events run, a tick of this very timer among
    // them: that tick starts no second poll.
    if (sondeando_) {
        return;
    }
    // Keeps sondeando_ true for the whole body, hand-over included, and clears it on every way
    // out.
    const Marca enCurso(sondeando_);
    for (int i = 0; i < kLetras; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const QString nombre = nombreDeLetra(i);
        tipos_actuales[at] = tipoDeUnidad(nombre);
        // Within this file nombres_actuales is only written here. It holds each letter's name as
        // of the last poll.
        nombres_actuales[at] = nombre;
        if (tipos_actuales[at] == base_tipos[at]) {
            continue;
        }
        // A changed letter's baseline becomes NoSuchDrive. Until cargadiscos runs again, later
        // polls compare that letter against this value.
        base_tipos[at] = sys::NoSuchDrive;
        // Index 0, letter A, is never handed over, whatever its type.
        if (i != 0 && tipos_actuales[at] == sys::RemovableDrive) {
            disco_nuevo = nombre + u'\\';
            nuevodisco();
            // The following letters are compared with a fresh baseline, so a
            // poll hands over one drive at most.
            cargadiscos();
        }
    }
}

// The path is written to estado.ini before qvguard is started, so the file is in place when the
// program it hands over to begins. qvguard is started maximised with focus.
void fmrguardiantr::nuevodisco() {
    // A hand-over file that cannot be written is skipped; qvguard starts all the same.
    sys::writeTextFile(contexto_.archivo(QStringLiteral("estado.ini")).toStdString(),
                       (disco_nuevo + QStringLiteral("\r\n")).toStdString());
    contexto_.desktop->DoEvents();
    contexto_.desktop->StartProgram(contexto_.archivo(QStringLiteral("qvguard.exe")),
                                    sys::WindowState::MaximizedFocus);
}

// --- the menu ---

void fmrguardiantr::mouseMoveEvent(QMouseEvent* event) {
    // Converts the event's pixel x to twips, the unit TrayMouseMessage reads the tray notice from.
    Form_MouseMove(static_cast<float>(pixelsToTwips(qRound(event->position().x()))));
}

void fmrguardiantr::Form_MouseMove(float x) {
    // Any notice other than the two presses is ignored.
    const QString mensaje = modSystray::TrayMouseMessage(x);
    if (mensaje == QLatin1String("LEFTDOWN") || mensaje == QLatin1String("RIGHTDOWN")) {
        contexto_.desktop->PopupMenu(menu);
    }
}

// The mark has been restored to what the user saw. A checked mark means the watch was on, so
// activo is false, the timer stops and the mark clears. An unchecked mark restarts the timer and
// checks it.
void fmrguardiantr::terminar_Click() {
    const bool activo = !terminar->isChecked();
    if (activo) {
        revisa->start();
    } else {
        revisa->stop();
    }
    terminar->setChecked(activo);
}

void fmrguardiantr::cerrar_Click() {
    // Only a Yes answer closes. The tray icon is removed before EndProgram is asked to end the
    // program.
    if (contexto_.desktop->MsgBox(pregunta_cerrar, MsgBoxYesNo | MsgBoxQuestion) != MsgBoxYes) {
        return;
    }
    bandeja_.RemoveTrayIcon();
    contexto_.desktop->EndProgram();
}

void fmrguardiantr::abrirguardian_Click() {
    // Opens qvguard in a normal window, not maximised as in a hand-over, and writes no estado.ini.
    contexto_.desktop->StartProgram(contexto_.archivo(QStringLiteral("qvguard.exe")),
                                    sys::WindowState::NormalFocus);
}

void fmrguardiantr::enlace_Click(const QString& nombre) {
    // An item name that has no address opens nothing.
    if (const auto direccion = direccionDeEnlace(nombre)) {
        contexto_.desktop->ShellOpen(*direccion);
    }
}

} // namespace qv::guardian
