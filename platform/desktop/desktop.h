#pragma once
// The desktop services the programs expect of Windows: event pumping, modal
// showing, message boxes, the open-file and folder dialogs, shell opens, program
// starts and the end of the program. Every window reaches them through one
// Desktop, so the tests can run the same windows against a scripted one.
#include <QString>
#include <memory>

class QMenu;
class QWidget;

namespace qv {

class SystemTray;

namespace sys {
enum class WindowState;
} // namespace sys

// Message box styles, combinable with |, with the values the programs were
// written with (the question box with Yes and No is style 36).
enum MsgBoxStyle : int {
    MsgBoxOkOnly = 0,
    MsgBoxYesNo = 4,
    MsgBoxCritical = 16,
    MsgBoxQuestion = 32,
    MsgBoxWarning = 48,
    MsgBoxInformation = 64,
};

constexpr MsgBoxStyle operator|(MsgBoxStyle a, MsgBoxStyle b) {
    return static_cast<MsgBoxStyle>(static_cast<int>(a) | static_cast<int>(b));
}

// What a message box answers.
enum MsgBoxAnswer : int {
    MsgBoxOk = 1,
    MsgBoxYes = 6,
    MsgBoxNo = 7,
};

// One open-file dialog as the open-file module asks for it.
struct OpenFileRequest {
    // The dialog's list of file types: for each type its description, U+0000,
    // its pattern ("*.exe"), U+0000.
    QString filter;
    // Windows path text of the folder the dialog starts in.
    QString initialFolder;
    QString title;
    QWidget* owner = nullptr;
};

class Desktop {
public:
    // With the desktop's own notification area, or with the tray a scripted
    // desktop brings.
    Desktop();
    explicit Desktop(std::unique_ptr<SystemTray> tray);
    virtual ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The program's title: message boxes show it, having none of their own.
    void setProgramTitle(const QString& title) { programTitle_ = title; }
    const QString& programTitle() const { return programTitle_; }

    // Runs the pending events once and returns.
    virtual void DoEvents() = 0;

    // Shows the window modally and returns when a handler hides it. Timers and
    // downloads keep running meanwhile; no other window of the program takes
    // input. A window already on show modally is left as it is and the call
    // returns at once.
    virtual void ShowModal(QWidget* window) = 0;

    // A message box with the program's title; returns MsgBoxOk, MsgBoxYes or
    // MsgBoxNo.
    virtual int MsgBox(const QString& text, MsgBoxStyle style = MsgBoxOkOnly) = 0;

    // The open-file dialog. Returns the chosen file as a Windows path text (a
    // typed name of a missing file included), or an empty text on cancel.
    virtual QString GetOpenFileName(const OpenFileRequest& request) = 0;

    // The folder picker. Returns the chosen folder as a Windows path text, or an
    // empty text on cancel. An empty root lets the picker start where it likes.
    virtual QString BrowseForFolder(QWidget* owner, const QString& title, const QString& root = {}) = 0;

    // Opens a web address or a folder with the desktop's default handler; the
    // outcome is not reported.
    virtual void ShellOpen(const QString& address) = 0;

    // Starts a command line ("explorer.exe http://...") in the given window
    // state; false when nothing could be started.
    virtual bool Shell(const QString& commandText, sys::WindowState state) = 0;

    // Starts the program at a Windows path, without arguments, without waiting.
    virtual bool StartProgram(const QString& winPath, sys::WindowState state) = 0;

    // Pops the menu up at the mouse and returns when it closes; a chosen item
    // has run its handler by then.
    virtual void PopupMenu(QMenu* menu) = 0;

    // The window state the program was started with.
    virtual sys::WindowState startupWindowState() = 0;

    // Shows the program's first window in the state the program was started
    // with.
    void ShowFirstWindow(QWidget* window);

    // Ends the program at once: no further handler, timer or download event
    // runs. The caller returns straight after.
    virtual void EndProgram() = 0;

    // The program's place in the taskbar's notification area.
    SystemTray& tray() { return *tray_; }

private:
    QString programTitle_;
    std::unique_ptr<SystemTray> tray_;
};

} // namespace qv
