#pragma once
// Where a window comes up: centred on the screen, or on the window that owns
// it.
class QWidget;

namespace qv {

// Centres a window on the screen, as a window that opens centred does.
void centreOnScreen(QWidget* window);

// Centres a window on the window that owns it, or on the screen when it has
// none.
void centreOnOwner(QWidget& window, const QWidget* owner);

} // namespace qv
