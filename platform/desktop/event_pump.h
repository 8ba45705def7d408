#pragma once
// The event pump behind DoEvents. Long work on the UI thread yields several
// times per file, and a run of the event loop is a glib main-context iteration
// with its poll, though almost never does an event wait. Whatever can bring an
// event to this thread wakes its main context first: a post from any thread,
// the window system's reader thread handing over a click or a key. The pump
// counts those wakeups and runs the loop only when one came since its last
// run, or when a millisecond has gone by, for the timers. A click is still
// handled at the very next yield.
#include <QElapsedTimer>

#include <cstdint>

namespace qv {

class EventPump {
public:
    // Timers fire at most this late while work yields.
    static constexpr std::int64_t kTimerSlackNanoseconds = 1'000'000;

    // Runs the event loop once, unless no event can be waiting.
    void run();

private:
    // Whether wakeups are seen at all: with an event loop that does not go
    // through glib, every run runs the loop.
    bool wakeupsSeen_ = false;
    bool checked_ = false;
    std::uint64_t wakeupsAtLastRun_ = 0;
    QElapsedTimer sinceLastRun_;
};

} // namespace qv
