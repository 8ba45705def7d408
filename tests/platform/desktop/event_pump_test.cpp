// The event pump behind DoEvents, on a clock the test moves by hand: a yield
// runs the event loop only once the gate has passed since its last run, so a
// click from another thread is handled at the first yield a gate after it
// arrived, timers fire at that yield, and yields in between leave the loop
// alone.
#include "platform/desktop/qt_desktop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qv {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

constexpr nanoseconds kGate = EventPump::kGate;

class HandClock {
public:
    EventPump::Clock reader() {
        return [this] { return now_; };
    }
    nanoseconds now() const { return now_; }
    void advance(nanoseconds by) { now_ += by; }

private:
    nanoseconds now_ = 1h;
};

// A press and a release on the button's middle, posted from a thread of its own, as the window system's
// reader thread hands over a click.
void clickFromAnotherThread(QPushButton& button) {
    std::thread([&button] {
        const QPointF middle = QRectF(button.rect()).center();
        const QPointF global = button.mapToGlobal(middle);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(
                &button, new QMouseEvent(type, middle, global, Qt::LeftButton, held, Qt::NoModifier));
        }
    }).join();
}

// How long after the loop's last run the click arrives.
class EventPumpClickTest : public ::testing::TestWithParam<nanoseconds> {};

TEST_P(EventPumpClickTest, AClickFromAnotherThreadIsHandledAtTheFirstYieldAGateAfterItArrived) {
    HandClock clock;
    QtDesktop desktop(clock.reader());
    QPushButton button(QStringLiteral("Cancelar"));
    button.resize(120, 30);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    desktop.DoEvents();
    constexpr nanoseconds kStep = 100us;
    for (int i = 1; i <= 20; ++i) {
        const nanoseconds lastRun = clock.now();
        clock.advance(GetParam());
        clickFromAnotherThread(button);
        const nanoseconds arrived = clock.now();
        // Yields before the gate has passed since the last run leave it waiting.
        while (clock.now() + kStep < lastRun + kGate) {
            clock.advance(kStep);
            desktop.DoEvents();
            ASSERT_EQ(clicks, i - 1) << "a yield " << (clock.now() - lastRun).count()
                                     << " ns after the last run";
        }
        clock.advance(arrived + kGate - clock.now());
        desktop.DoEvents();
        ASSERT_EQ(clicks, i);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, EventPumpClickTest, ::testing::Values(0ns, kGate / 2, kGate - 1ns));

TEST(EventPumpTest, ATimerFiresAtEachYieldAGateAfterTheLastRunAndNeverInBetween) {
    HandClock clock;
    QtDesktop desktop(clock.reader());
    desktop.DoEvents();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // Always due, so only the gate decides when it fires.
    timer.start(0);
    for (int gate = 1; gate <= 25; ++gate) {
        for (int yield = 0; yield < 10; ++yield) {
            clock.advance((kGate - 1ns) / 10);
            desktop.DoEvents();
        }
        ASSERT_EQ(ticks, gate - 1);
        clock.advance(kGate);
        desktop.DoEvents();
        ASSERT_EQ(ticks, gate);
    }
}

TEST(EventPumpTest, AYieldWithinTheGateLeavesTheEventLoopAlone) {
    HandClock clock;
    QtDesktop desktop(clock.reader());
    desktop.DoEvents();
    int loopRuns = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&loopRuns] { ++loopRuns; });
    for (int i = 0; i < 20000; ++i) {
        desktop.DoEvents();
    }
    EXPECT_EQ(loopRuns, 0);
    clock.advance(kGate);
    desktop.DoEvents();
    EXPECT_GE(loopRuns, 1);
}

} // namespace
} // namespace qv
