#pragma once
// A window's timer runs at the interval the window was given. Qt's default
// coarse timers may fire up to 5 % early or late (a popup meant to stay ten
// seconds stays 9.5 to 10.5), so every timer that keeps a designed interval is
// a precise one.
#include <QTimer>

namespace qv {

// Makes the timer precise and gives it its interval in milliseconds; a later
// start(ms) or setInterval keeps it precise.
inline void setWindowTimer(QTimer& timer, int intervalMs) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(intervalMs);
}

} // namespace qv
