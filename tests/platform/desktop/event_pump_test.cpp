// The event pump behind DoEvents: a click from another thread is handled at
// the very next yield, timers keep firing, and a yield with nothing waiting
// does not run the event loop.
#include "platform/desktop/qt_desktop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace qv {
namespace {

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

TEST(EventPumpTest, AClickFromAnotherThreadIsHandledAtTheVeryNextYield) {
    QtDesktop desktop;
    QPushButton button(QStringLiteral("Cancelar"));
    button.resize(120, 30);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    desktop.DoEvents();
    for (int i = 1; i <= 50; ++i) {
        desktop.DoEvents();
        clickFromAnotherThread(button);
        desktop.DoEvents();
        ASSERT_EQ(clicks, i);
    }
}

TEST(EventPumpTest, TimersKeepFiringWhileWorkYields) {
    QtDesktop desktop;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(2);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100) {
        desktop.DoEvents();
    }
    EXPECT_GE(ticks, 25);
}

TEST(EventPumpTest, AYieldWithNothingWaitingLeavesTheEventLoopAlone) {
    QtDesktop desktop;
    desktop.DoEvents();
    int loopRuns = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&loopRuns] { ++loopRuns; });
    QElapsedTimer clock;
    clock.start();
    constexpr int kYields = 20000;
    for (int i = 0; i < kYields; ++i) {
        desktop.DoEvents();
    }
    // At most one run per millisecond, for the timers.
    EXPECT_LE(loopRuns, clock.elapsed() + 2) << "of " << kYields << " yields";
}

} // namespace
} // namespace qv
