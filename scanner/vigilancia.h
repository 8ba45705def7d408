#pragma once
// The WARDSWEEP watch: the scanner leaves the screen for a tray icon and, every
// tick of the main window's timer `wardsweep`, checks the autorun.inf of the
// program root. A program it names is shown in the alert panel as a threat,
// with its verdict from the signature table alone; a file without such a line
// is replaced by the vaccine. A press on the tray icon ends the watch.
#include "components/mod_systray.h"

#include <QString>

class QTimer;
class QWidget;

namespace qv {

struct Contexto;

class Vigilancia {
public:
    // The tooltip of the tray icon and the balloon.
    static constexpr char kTip[] = "Quorvex Antivirus - WARDSWEEP";
    // The balloon's title, as the watch has always spelt it.
    static constexpr char kBalloonTitle[] = "Quorvex Antvirus - WARDSWEEP";
    // The balloon shows the tray entry's own icon.
    static constexpr int kBalloonIconFlags = 4;

    Vigilancia(Contexto& contexto, QWidget& ventana, QTimer& wardsweep);

    // The watch is on exactly while its timer runs.
    bool activa() const;

    // Adds the tray icon with its balloon, starts the timer and hides the
    // window; where the desktop refuses the icon the window stays.
    void iniciar();
    // Stops the timer, brings the window back in its normal state, removes the
    // tray icon.
    void terminar();
    // A tray notice (or a mouse move that looks like one, x in twips) over the
    // window: a left or right press ends the watch, anything else nothing.
    void notice(float x);
    // One check of root\autorun.inf.
    void tick();

private:
    Contexto& contexto_;
    QWidget& ventana_;
    QTimer& wardsweep_;
    modSystray bandeja_;
};

} // namespace qv
