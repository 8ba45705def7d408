#include "platform/desktop/event_pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<std::uint64_t> mainContextWakeups{0};

} // namespace

// glib's wakeup of a main context, which every wakeup of Qt's glib event loop
// calls, whichever thread it comes from: counted, then passed on. The programs
// export this name (see the link options of this library), so the event
// loop's calls land here before glib.
extern "C" void g_main_context_wakeup(void* context) {
    using Wakeup = void (*)(void*);
    static const auto glibWakeup = reinterpret_cast<Wakeup>(::dlsym(RTLD_NEXT, "g_main_context_wakeup"));
    mainContextWakeups.fetch_add(1, std::memory_order_release);
    if (glibWakeup != nullptr) {
        glibWakeup(context);
    }
}

namespace qv {
namespace {

bool wakeupsAreSeen() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) {
        return false;
    }
    const std::uint64_t before = mainContextWakeups.load(std::memory_order_acquire);
    dispatcher->wakeUp();
    return mainContextWakeups.load(std::memory_order_acquire) != before;
}

} // namespace

void EventPump::run() {
    if (!checked_ && QAbstractEventDispatcher::instance() != nullptr) {
        wakeupsSeen_ = wakeupsAreSeen();
        checked_ = true;
    }
    const std::uint64_t wakeups = mainContextWakeups.load(std::memory_order_acquire);
    if (wakeupsSeen_ && wakeups == wakeupsAtLastRun_ && sinceLastRun_.isValid() &&
        sinceLastRun_.nsecsElapsed() < kTimerSlackNanoseconds) {
        return;
    }
    // Taken before the run: a wakeup during it makes the next yield run again.
    wakeupsAtLastRun_ = wakeups;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastRun_.start();
}

} // namespace qv
