#include "platform/desktop/event_pump.h"

#include <QCoreApplication>
#include <utility>

namespace qv {

std::chrono::nanoseconds EventPump::steadyClock() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

EventPump::EventPump(Clock clock) : clock_(std::move(clock)) {}

void EventPump::run() {
    const std::chrono::nanoseconds now = clock_();
    if (lastRun_ && now - *lastRun_ < kGate) {
        return;
    }
    // Taken before the run: whatever arrives during it, and is not handled by
    // it, is handled at the first yield a gate after it arrived.
    lastRun_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace qv
