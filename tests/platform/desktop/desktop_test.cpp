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

TEST(QtDesktopTest, FilterListBecomesQtNameFiltersWithTheDescriptionsAsWritten) {
    const QChar end(u'\0');
    struct Case {
        QString list;
        QStringList filters;
    };
    const Case cases[] = {
        {QStringLiteral("Ejecutables (*.exe)") + end + QStringLiteral("*.exe") + end,
         {QStringLiteral("Ejecutables (*.exe) (*.exe)")}},
        // The system's *.* takes every name, one without a dot too.
        {QStringLiteral("Todos los archivos (*.*)") + end + QStringLiteral("*.*") + end,
         {QStringLiteral("Todos los archivos (*.*) (*)")}},
        {QStringLiteral("Imagenes") + end + QStringLiteral("*.bmp;*.ico") + end,
         {QStringLiteral("Imagenes (*.bmp *.ico)")}},
        {QStringLiteral("Uno (*.com)") + end + QStringLiteral("*.com") + end + QStringLiteral("Dos (*.bat)") +
             end + QStringLiteral("*.bat") + end,
         {QStringLiteral("Uno (*.com) (*.com)"), QStringLiteral("Dos (*.bat) (*.bat)")}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtNameFilters(c.list), c.filters) << c.filters.join(u'|').toStdString();
    }
}

} // namespace
} // namespace qv
