#pragma once
// What a user answers on the alert panel, scripted on the test desktop: the
// panel's next modal showing is answered as said.
#include "platform/desktop/glow_button.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "tests/support/scripted_desktop.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qv::test {

// The threat page: the threat on show is added to `shown` and ignored.
inline void ignoreNextThreat(ScriptedDesktop& desktop, Contexto& contexto, QStringList& shown) {
    desktop.onModal([&contexto, &shown](QWidget*) {
        shown << contexto.ruta_virus;
        contexto.panel->peligro_cmd_ignorar->click();
    });
}

// The end page, the samples page ("envio") or the completion page ("ok"):
// `seen` is told which, and the page is closed.
inline void closeNextEndPage(ScriptedDesktop& desktop, Contexto& contexto,
                             std::function<void(const QString& page)> seen) {
    desktop.onModal([&contexto, seen = std::move(seen)](QWidget*) {
        const bool samples = contexto.panel->envio->isVisible();
        seen(samples ? QStringLiteral("envio") : QStringLiteral("ok"));
        (samples ? contexto.panel->envia_close : contexto.panel->ok_cmd_aceptar)->click();
    });
}

} // namespace qv::test
