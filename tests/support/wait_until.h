#pragma once
// Lets the event loop run until a condition holds or the time is up; tests wait
// on real servers, timers and windows with it instead of sleeping.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace qv::test {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Lets the event loop run for the given time.
inline void runEventsFor(int ms) {
    waitUntil([] { return false; }, ms);
}

} // namespace qv::test
