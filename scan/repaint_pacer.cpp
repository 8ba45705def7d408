/*
 * Holds a window's painting to one paint per screen frame by filtering its UpdateRequest events. A
 * request that comes less than a frame after the last paint is swallowed, and a single-shot
 * precise timer posts a fresh request for the rest of that frame. The frame length is worked out
 * from the screen's refresh rate on every request.
 */
#include "scan/repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace qv {

namespace {
constexpr qreal kFallbackRefreshRate = 60.0;
}

RepaintPacer::RepaintPacer(QWidget* window) : QObject(window), window_(window) {
    nextFrame_.setSingleShot(true);
    nextFrame_.setTimerType(Qt::PreciseTimer);
    connect(&nextFrame_, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
    window->installEventFilter(this);
}

int RepaintPacer::frameMilliseconds() const {
    const QScreen* screen = window_->screen();
    // If there is no screen, or it reports 1 Hz or less, 60 Hz is used; at 60 Hz the frame is
    // ceil(16.67) = 17 ms.
    const qreal rate = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kFallbackRefreshRate;
    return static_cast<int>(std::ceil(1000.0 / rate));
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest) {
        return false;
    }
    const int frame = frameMilliseconds();
    if (sinceLastPaint_.isValid() && sinceLastPaint_.elapsed() < frame) {
        // The window keeps its pending repaint; it is asked for again at the
        // frame's end, with everything that changed until then.
        if (!nextFrame_.isActive()) {
            // The wait is only the rest of the frame: 6 ms after a paint, 11 ms remain.
            nextFrame_.start(static_cast<int>(frame - sinceLastPaint_.elapsed()));
        }
        return true;
    }
    nextFrame_.stop();
    sinceLastPaint_.restart();
    return false;
}

} // namespace qv
