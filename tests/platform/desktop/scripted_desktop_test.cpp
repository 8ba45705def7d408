// The scripted desktop the window tests rely on: it answers from its script,
// records what was asked, and fails instead of hanging.
#include "tests/support/scripted_desktop.h"

#include "platform/system/launch.h"

#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ScriptedDesktopTest, MessageBoxesAreAnsweredFromTheScriptAndRecordedWithTheProgramsTitle) {
    ScriptedDesktop desktop;
    desktop.setProgramTitle(QStringLiteral("Quorvex Antivirus"));
    bool shownWhileOpen = false;
    // One answer is queued, together with a callback run while that box is open.
    desktop.answerMsgBox(MsgBoxYes, [&] { shownWhileOpen = true; });
    EXPECT_EQ(desktop.MsgBox(QStringLiteral("Cerrar?"), MsgBoxQuestion | MsgBoxYesNo), MsgBoxYes);
    EXPECT_TRUE(shownWhileOpen);
    // A box with only text, which here returns Ok, gets its answer without using the script, and
    // it is still recorded.
    EXPECT_EQ(desktop.MsgBox(QStringLiteral("archivo error")), MsgBoxOk);
    ASSERT_EQ(desktop.msgBoxes().size(), 2U);
    EXPECT_EQ(desktop.msgBoxes()[0].title, QStringLiteral("Quorvex Antivirus"));
    // The recorded style is the flag value passed in, as a plain integer.
    EXPECT_EQ(desktop.msgBoxes()[0].style, 36);
    EXPECT_EQ(desktop.msgBoxes()[1].text, QStringLiteral("archivo error"));
    EXPECT_EQ(desktop.msgBoxes()[1].answer, MsgBoxOk);
    // scriptUsedUp reports that every queued answer was consumed.
    EXPECT_TRUE(desktop.scriptUsedUp());
}

TEST(ScriptedDesktopTest, AnUnscriptedQuestionFailsTheTestAndAnswersNo) {
    ScriptedDesktop desktop;
    int answer = 0;
    // The call must raise exactly one nonfatal failure containing "no scripted answer", and it
    // still hands back No.
    EXPECT_NONFATAL_FAILURE(answer = desktop.MsgBox(QStringLiteral("Salir?"), MsgBoxYesNo),
                            "no scripted answer");
    EXPECT_EQ(answer, MsgBoxNo);
}

TEST(ScriptedDesktopTest, AModalWindowMeetsItsScriptedAction) {
    ScriptedDesktop desktop;
    QWidget window;
    window.setObjectName(QStringLiteral("frmpanel"));
    auto* close = new QPushButton(&window);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::hide);
    bool wasModal = false;
    // The action runs while the window is on show. Clicking the button hides the window, which is
    // what ends ShowModal.
    desktop.onModal([&](QWidget* shown) {
        wasModal = shown->isVisible() && shown->windowModality() == Qt::ApplicationModal;
        close->click();
    });
    desktop.ShowModal(&window);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
    // Each modal showing is recorded by the window's object name.
    EXPECT_EQ(desktop.modalShows(), QStringList({QStringLiteral("frmpanel")}));
}

TEST(ScriptedDesktopTest, AModalWindowLeftOnShowFailsTheTestInsteadOfHanging) {
    ScriptedDesktop desktop;
    QWidget window;
    window.setObjectName(QStringLiteral("frmpanel"));
    // The action leaves the window on show, so ShowModal reports "still on show" and hides the
    // window itself instead of blocking.
    desktop.onModal([](QWidget*) {});
    EXPECT_NONFATAL_FAILURE(desktop.ShowModal(&window), "still on show");
    EXPECT_FALSE(window.isVisible());
    // The action was used up by the first showing, so a second showing finds none.
    EXPECT_NONFATAL_FAILURE(desktop.ShowModal(&window), "no scripted action");
}

TEST(ScriptedDesktopTest, DialogsStartsAndMenusAreRecorded) {
    ScriptedDesktop desktop;
    desktop.answerOpenFile(QStringLiteral("E:\\a.exe"));
    // An empty folder answer stands for a dialog that returns nothing.
    desktop.answerFolder(QString());
    EXPECT_EQ(
        desktop.GetOpenFileName({QStringLiteral("f"), QStringLiteral("E:\\"), QStringLiteral("t"), nullptr}),
        QStringLiteral("E:\\a.exe"));
    EXPECT_EQ(desktop.BrowseForFolder(nullptr, QStringLiteral("Seleccione")), QString());
    // Each dialog's arguments are recorded. The second field of the open-file request comes back
    // as its initial folder.
    EXPECT_EQ(desktop.openFileDialogs().at(0).initialFolder, QStringLiteral("E:\\"));
    EXPECT_EQ(desktop.folderDialogs().at(0).title, QStringLiteral("Seleccione"));

    desktop.ShellOpen(QStringLiteral("http://example.test/"));
    EXPECT_TRUE(desktop.StartProgram(QStringLiteral("C:\\q\\qvguard.exe"), sys::WindowState::NormalFocus));
    // From here on, program starts report failure.
    desktop.setStartResult(false);
    EXPECT_FALSE(
        desktop.Shell(QStringLiteral("explorer.exe http://x.test/"), sys::WindowState::MaximizedFocus));
    EXPECT_EQ(desktop.shellOpens(), QStringList({QStringLiteral("http://example.test/")}));
    // StartProgram and Shell are both recorded as starts, told apart by kind and keeping the
    // window state passed.
    ASSERT_EQ(desktop.starts().size(), 2U);
    EXPECT_EQ(desktop.starts()[0].kind, ScriptedDesktop::StartCall::Kind::Program);
    EXPECT_EQ(desktop.starts()[1].state, sys::WindowState::MaximizedFocus);

    QMenu menu;
    menu.setObjectName(QStringLiteral("mnuTray"));
    bool chosen = false;
    QObject::connect(menu.addAction(QStringLiteral("Cerrar")), &QAction::triggered, [&] { chosen = true; });
    // The popup action triggers the menu's first item, as a user's choice would.
    desktop.onPopupMenu([](QMenu* shown) { shown->actions().constFirst()->trigger(); });
    desktop.PopupMenu(&menu);
    EXPECT_TRUE(chosen);
    // Shown menus are recorded by object name.
    EXPECT_EQ(desktop.popupMenus(), QStringList({QStringLiteral("mnuTray")}));
}

TEST(ScriptedDesktopTest, TheEndOfTheProgramStopsTheWindowsTimersAndHidesThem) {
    ScriptedDesktop desktop;
    QWidget window;
    auto* timer = new QTimer(&window);
    timer->start(1000);
    window.show();
    // EndProgram stops the window's timer and hides the window. Any message box after that fails
    // the test.
    desktop.EndProgram();
    EXPECT_TRUE(desktop.programEnded());
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(window.isVisible());
    EXPECT_NONFATAL_FAILURE(desktop.MsgBox(QStringLiteral("x")), "after the program ended");
}

struct StartupCase {
    const char* name;
    sys::WindowState state;
    bool visible;
    bool minimized;
    bool maximized;
};

// This makes gtest print the case's name for each parameter.
void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstWindowTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(FirstWindowTest, TheFirstWindowShowsInTheStateTheProgramWasStartedWith) {
    const StartupCase c = GetParam();
    ScriptedDesktop desktop;
    // The startup state set here decides how ShowFirstWindow shows the window.
    desktop.setStartupWindowState(c.state);
    QWidget window;
    desktop.ShowFirstWindow(&window);
    EXPECT_EQ(window.isVisible(), c.visible);
    EXPECT_EQ(window.isMinimized(), c.minimized);
    EXPECT_EQ(window.isMaximized(), c.maximized);
}

// Hidden leaves the window invisible. Both minimized states show it minimized, and MaximizedFocus
// shows it maximized; focus makes no difference to these three checks.
INSTANTIATE_TEST_SUITE_P(
    States, FirstWindowTest,
    ::testing::Values(StartupCase{"Hidden", sys::WindowState::Hidden, false, false, false},
                      StartupCase{"NormalFocus", sys::WindowState::NormalFocus, true, false, false},
                      StartupCase{"NormalNoFocus", sys::WindowState::NormalNoFocus, true, false, false},
                      StartupCase{"MinimizedFocus", sys::WindowState::MinimizedFocus, true, true, false},
                      StartupCase{"MinimizedNoFocus", sys::WindowState::MinimizedNoFocus, true, true, false},
                      StartupCase{"MaximizedFocus", sys::WindowState::MaximizedFocus, true, false, true}));

} // namespace
} // namespace qv
