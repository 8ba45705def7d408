#pragma once
// Draws every window of the five programs in one language, on the offscreen
// platform: every page of the scanner's main window, the scan window during and
// after a full scan of a demo device, the three pages of the alert panel, the
// scan page of the device-scan build, the guardian's picker, tray menu and
// popups, and the two setup programs' windows.
#include <QString>
#include <functional>

class QWidget;

namespace qv::render {

// Called once for each window as it shows what is to be drawn, with the name
// the picture goes by ("frmindex_escaner", "quorvexusb_frmidioma", ...).
using Shot = std::function<void(const QString& name, QWidget& window)>;

// Runs the programs in the language ("spanish", "english", ...) and hands each
// window to `shot`. A day is set on which the signatures are fresh, so no
// warning waits for a click.
void renderWindows(const QString& language, const Shot& shot);

} // namespace qv::render
