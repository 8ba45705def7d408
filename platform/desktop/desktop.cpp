/*
 * Holds the program's notification-area tray and shows its first window in the startup state. By
 * default it makes its own SystemTray, and a scripted desktop can hand in another. ShowFirstWindow
 * turns the startup state into a show call and decides whether that first show takes the focus.
 */
#include "platform/desktop/desktop.h"

#include "platform/desktop/system_tray.h"
#include "platform/system/launch.h"

#include <QWidget>

namespace qv {

Desktop::Desktop() : Desktop(std::make_unique<SystemTray>()) {}

Desktop::Desktop(std::unique_ptr<SystemTray> tray) : tray_(std::move(tray)) {}

Desktop::~Desktop() = default;

void Desktop::ShowFirstWindow(QWidget* window) {
    const sys::WindowState state = startupWindowState();
    const bool withoutFocus =
        state == sys::WindowState::NormalNoFocus || state == sys::WindowState::MinimizedNoFocus;
    // The attribute must be set before the show call, as it governs whether showing activates the
    // window.
    window->setAttribute(Qt::WA_ShowWithoutActivating, withoutFocus);
    switch (state) {
    case sys::WindowState::Hidden:
        // Hidden is not a no-focus state, so the attribute is already false when the function
        // returns here.
        return;
    case sys::WindowState::MinimizedFocus:
    case sys::WindowState::MinimizedNoFocus:
        window->showMinimized();
        break;
    case sys::WindowState::MaximizedFocus:
        window->showMaximized();
        break;
    case sys::WindowState::NormalFocus:
    case sys::WindowState::NormalNoFocus:
        window->showNormal();
        break;
    }
    if (!withoutFocus) {
        // Activation is asked for explicitly as well, so a focus state still brings the window
        // forward.
        window->activateWindow();
    }
    // Later showings of the window take the focus as usual.
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

} // namespace qv
