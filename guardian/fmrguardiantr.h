#pragma once
// The guardian's tray window: never shown, it owns the tray icon and its menu,
// the drive watch `revisa` and the hand-over of a newly attached removable
// drive to qvguard. Every 2000 ms the watch reads the drive types of A to U and
// hands over the lowest letter other than A whose type changed to removable.
#include "components/mod_systray.h"
#include "guardian/idioma.h"

#include <QString>
#include <QWidget>
#include <array>

class QAction;
class QMenu;
class QTimer;

namespace qv::guardian {

struct Contexto;
class UpdateHooks;

class fmrguardiantr : public QWidget {
    Q_OBJECT
public:
    // The letters the watch reads: A to U.
    static constexpr int kLetras = 21;
    static constexpr int kIntervaloRevisa = 2000;
    static constexpr char kTitulo[] = "Quorvex Guardian Tiempo Real";
    // The title of the program's message boxes.
    static constexpr char kTituloPrograma[] = "Quorvex Antivirus";

    // `actualizacion` is the update side; without one the update items do nothing.
    explicit fmrguardiantr(Contexto& contexto, UpdateHooks* actualizacion = nullptr);
    ~fmrguardiantr() override;

    // Load of the window with the text the picker's list holds: the language
    // it names (English for any other text) for this window and the update
    // window, the tray icon, the baseline; the watch runs from here on.
    void Form_Load(const QString& textoIdioma);

    // --- public methods ---
    // Reads the baseline: the drive type of every letter A to U.
    void cargadiscos();
    // Hands disco_nuevo over to a new qvguard through estado.ini.
    void nuevodisco();
    void spanish();
    void english();
    void portuguese();
    void french();
    void italian();
    void deutsch();
    // The language method of `idioma`.
    void aplicarIdioma(Idioma idioma);

    // --- events ---
    // The poll: one tick of `revisa`.
    void revisa_Timer();
    // A notice of the tray icon (x in twips): a left or right press opens the menu.
    void Form_MouseMove(float x);
    void terminar_Click();
    void cerrar_Click();
    void abrirguardian_Click();
    // Click of one of the link items soporte, blog, colabora, web.
    void enlace_Click(const QString& item);

    // --- controls ---
    QTimer* revisa;
    QMenu* menu;
    QMenu* links;
    QAction* soporte;
    QAction* blog;
    QAction* colabora;
    QAction* web;
    QAction* line2;
    QMenu* actualizar;
    QAction* update_auto;
    QAction* manual;
    QAction* abrirguardian;
    QAction* line;
    QAction* terminar;
    QAction* cerrar;
    QAction* line3;
    QAction* ocultar;

    // --- state ---
    std::array<int, kLetras> base_tipos{};
    std::array<int, kLetras> tipos_actuales{};
    std::array<QString, kLetras> nombres_actuales;
    QString disco_nuevo;
    QString texto_icono;
    QString pregunta_cerrar;

    // Whether a poll, or the hand-over it started, is under way.
    bool sondeando() const { return sondeando_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void crearMenu();

    Contexto& contexto_;
    UpdateHooks* actualizacion_;
    modSystray bandeja_;
    bool sondeando_ = false;
};

} // namespace qv::guardian
