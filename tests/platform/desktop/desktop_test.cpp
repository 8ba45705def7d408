// The real desktop's event pumping and modal showing, and its filter list for
// the open-file dialog.
#include "platform/desktop/qt_desktop.h"
#include "platform/system/launch.h"
#include "tests/support/wait_until.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtDesktopTest, DoEventsRunsWhatIsPendingAndReturns) {
    QtDesktop desktop;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    desktop.DoEvents();
    EXPECT_TRUE(ran);
}

TEST(QtDesktopTest, ModalShowingWaitsUntilAHandlerHidesTheWindowWhileTimersRun) {
    QtDesktop desktop;
    QWidget window;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        if (++ticks == 3) {
            window.hide();
        }
    });
    timer.start(5);
    desktop.ShowModal(&window);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

TEST(QtDesktopTest, ShowingAWindowAlreadyOnShowModallyReturnsAtOnceAndLeavesItOnShow) {
    QtDesktop desktop;
    QWidget window;
    bool innerReturned = false;
    QTimer::singleShot(0, [&] {
        desktop.ShowModal(&window);
        innerReturned = true;
        EXPECT_TRUE(window.isVisible());
        window.hide();
    });
    desktop.ShowModal(&window);
    EXPECT_TRUE(innerReturned);
}

TEST(QtDesktopTest, ModalShowingEndsWhenTheWindowGoesAway) {
    QtDesktop desktop;
    auto* window = new QWidget;
    QTimer::singleShot(0, [window] { delete window; });
    desktop.ShowModal(window);
    SUCCEED();
}

TEST(QtDesktopTest, FilterListBecomesQtNameFilters) {
    const QChar end(u'\0');
    const QString list = QStringLiteral("Todos los archivos (*.*)") + end + QStringLiteral("*.*") + end +
                         QStringLiteral("Ejecutables (*.exe)") + end + QStringLiteral("*.exe") + end;
    EXPECT_EQ(qtNameFilters(list), QStringList({QStringLiteral("Todos los archivos (*.*)"),
                                                QStringLiteral("Ejecutables (*.exe)")}));
    const QString plain = QStringLiteral("Imagenes") + end + QStringLiteral("*.bmp;*.ico") + end;
    EXPECT_EQ(qtNameFilters(plain), QStringList({QStringLiteral("Imagenes (*.bmp *.ico)")}));
    EXPECT_TRUE(qtNameFilters({}).isEmpty());
}

} // namespace
} // namespace qv
