#pragma once
// The event pump behind DoEvents. Long work on the UI thread yields several
// times per file, and a run of the event loop costs a poll of every descriptor
// though almost never does an event wait. So a yield runs the loop only when
// the gate has passed since the last run began: a click, a post from another
// thread or a due timer is handled at the first yield at least a gate after
// it arrived, and the work between runs is left alone.
#include <chrono>
#include <functional>
#include <optional>

namespace qv {

class EventPump {
public:
    // What the gate reads: a steady clock, or a clock a test moves by hand.
    using Clock = std::function<std::chrono::nanoseconds()>;

    // Long enough that a yield several times per file costs next to nothing
    // (a run of the loop takes microseconds), short enough that a click or a
    // timer waits no longer than a frame's fraction.
    static constexpr std::chrono::nanoseconds kGate = std::chrono::milliseconds(1);

    static std::chrono::nanoseconds steadyClock();

    explicit EventPump(Clock clock = steadyClock);

    // Runs the event loop once if the gate has passed since its last run.
    void run();

private:
    Clock clock_;
    std::optional<std::chrono::nanoseconds> lastRun_;
};

} // namespace qv
