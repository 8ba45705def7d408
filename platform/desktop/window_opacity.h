#pragma once
// A window's opacity as the desktop shows it. Qt's X platform only queues a
// new opacity on its connection to the X server, where it waits until
// something else sends the connection's queue: a window that does nothing but
// fade would reach the screen in a few bursts, or only when it closes.
class QWidget;

namespace qv {

// Sets a top-level window's opacity (0 transparent to 1 opaque) and sends it
// to the window system at once.
void setWindowOpacityNow(QWidget& window, double opacity);

} // namespace qv
