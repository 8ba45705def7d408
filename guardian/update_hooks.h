#pragma once
// What the tray window asks of the guardian's update of qvguard: the update
// window's language, the start of the update schedule and the three menu
// commands of the "actualizar" submenu. The update side implements it; the tray
// window knows nothing more of it, and runs without one (no update then).
#include "guardian/idioma.h"

namespace qv::guardian {

class UpdateHooks {
public:
    virtual ~UpdateHooks() = default;

    // The update window's language method of the language the tray window has
    // just applied (its spanish, english, portuguese, french, italian or deutsch).
    virtual void aplicarIdioma(Idioma idioma) = 0;
    // The tray window has loaded: the update schedule runs from now on.
    virtual void iniciar() = 0;
    // Click of the menu item update_auto: an update check now.
    virtual void update_auto_Click() = 0;
    // Click of the menu item manual: the manual update from a chosen file.
    virtual void manual_Click() = 0;
    // The submenu actualizar opens: the external updater starts.
    virtual void actualizar_Click() = 0;
};

} // namespace qv::guardian
