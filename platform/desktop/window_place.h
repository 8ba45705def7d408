#pragma once
// Where a window comes up: centred on the window that owns it, or on the
// screen when it has none.
class QWidget;

namespace qv {

void centreOnOwner(QWidget& window, const QWidget* owner);

} // namespace qv
