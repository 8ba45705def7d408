#include "platform/desktop/window_opacity.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace qv {
namespace {

// Sends what the program has asked of the X server so far, without waiting for
// an answer. Qt's own QGuiApplication::sync would run the event loop inside
// the caller's step, twice, and wait for the server; its native interface
// gives the connection to send instead. The other platforms, the offscreen one
// among them, have no X connection and send their changes themselves.
void sendQueuedWindowRequests() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->connection() != nullptr) {
        xcb_flush(x11->connection());
    }
}

} // namespace

void setWindowOpacityNow(QWidget& window, double opacity) {
    window.setWindowOpacity(opacity);
    sendQueuedWindowRequests();
}

} // namespace qv
