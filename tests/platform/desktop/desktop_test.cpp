// The real desktop's event pumping and modal showing, its folder picker, and
// its filter list for the open-file dialog.
#include "platform/desktop/qt_desktop.h"
#include "platform/system/launch.h"
#include "tests/support/scoped_env.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A timer queued with zero delay is already pending when DoEvents is called, so the test passes
// only if one call runs the loop far enough to fire it before returning.
TEST(QtDesktopTest, DoEventsRunsWhatIsPendingAndReturns) {
    QtDesktop desktop;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    desktop.DoEvents();
    EXPECT_TRUE(ran);
}

// ShowModal blocks while the 5 ms timer keeps ticking, which shows that timers run during a modal
// showing. Each tick checks that the window is on show and application-modal. The third tick hides
// it, and that alone ends the showing, so ticks is exactly 3 afterwards. The window is then left
// NonModal again.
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

// The inner ShowModal is made while the outer one already has the window on show. It must return
// at once and leave the window visible. Its hide then ends the outer showing, so innerReturned
// being true proves the inner call came back first.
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
    // The QPointer clears itself when the widget is deleted. The lambda captures it by value, so
    // it deletes the window from inside the modal loop.
    QPointer<QWidget> window = new QWidget;
    QTimer::singleShot(0, [window] { delete window.data(); });
    // ShowModal must notice that the widget was destroyed and return, rather than wait for a hide
    // that can never come.
    desktop.ShowModal(window.data());
    EXPECT_TRUE(window.isNull()) << "the showing returned only once the window was gone";
}

// The real folder picker: a drive E: alone, so that a folder can lie outside
// every drive.
class FolderPickerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so stick_ already has its path when drives_ sets
    // QUORVEX_DRIVES to map drive E onto it. desktop_ comes after drives_, so the desktop is
    // created with that mapping in place.
    FolderPickerTest() : drives_("QUORVEX_DRIVES", "E=" + stick_.path().toStdString() + ":2") {
        // The nested folder the drive test chooses must exist on the host for the dialog to select
        // it.
        QDir(stick_.path()).mkpath(QStringLiteral("Programas/Nuevos"));
    }

    // Runs the picker starting at `root` and chooses the host folder `chosen`.
    QString pick(const QString& root, const QString& chosen) {
        // The queued call runs only once BrowseForFolder's dialog has opened its modal loop. It
        // finds that dialog as the active modal widget, moves it to `chosen` and accepts it. A
        // failed ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [chosen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(chosen);
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        return desktop_.BrowseForFolder(nullptr, QStringLiteral("Carpeta"), root);
    }

    QTemporaryDir stick_;
    // This second temporary folder lies outside the folder mapped as drive E.
    QTemporaryDir elsewhere_;
    test::ScopedEnv drives_;
    QtDesktop desktop_;
};

TEST_F(FolderPickerTest, AFolderOnADriveComesBackAsItsWindowsPath) {
    // The host folder under the stick comes back as a Windows path on E:, with backslashes.
    EXPECT_EQ(pick(QStringLiteral("E:\\"), stick_.filePath(QStringLiteral("Programas/Nuevos"))),
              QStringLiteral("E:\\Programas\\Nuevos"));
}

TEST_F(FolderPickerTest, AFolderOutsideEveryDriveComesBackEmpty) {
    // A chosen host folder under no drive's folder comes back as an empty string, not as a host
    // path.
    EXPECT_EQ(pick(QStringLiteral("E:\\"), elsewhere_.path()), QString());
}

TEST(QtDesktopTest, FilterListBecomesQtNameFiltersWithTheDescriptionsAsWritten) {
    // The filter list is pairs of description and pattern, each ended by a NUL character.
    const QChar end(u'\0');
    struct Case {
        QString list;
        QStringList filters;
    };
    // Each description is kept as written and its pattern is appended in brackets. Semicolons
    // between patterns become spaces, *.* becomes *, two pairs give two filters, and an empty list
    // gives none.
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
