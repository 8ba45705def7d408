#pragma once
// A desktop for tests: message boxes and dialogs are answered from a script,
// every request is recorded, and a test acts on a modal window when it shows.
// A modal window still on show after its scripted action fails the test and is
// hidden, so a test never hangs; so does a question nobody scripted an answer
// for.
#include "platform/desktop/desktop.h"
#include "platform/desktop/system_tray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace qv {

class ScriptedDesktop : public Desktop {
public:
    struct MsgBoxCall {
        QString title;
        QString text;
        MsgBoxStyle style;
        int answer;
    };
    struct FolderCall {
        QString title;
        QString root;
    };
    struct StartCall {
        enum class Kind { Shell, Program } kind;
        QString text;
        sys::WindowState state;
    };

    // Its notification area takes every icon, so that the watch and the
    // guardian have theirs on the offscreen platform too; with
    // SystemTray::Area::desktop it is the real one, which the offscreen
    // platform does not have.
    explicit ScriptedDesktop(SystemTray::Area trayArea = SystemTray::Area::scripted);
    ~ScriptedDesktop() override;

    // --- the script ---
    // The next message box gets this answer; `whileShown` runs first, as if the
    // user waited with the box open (timers of the program run in it). A box
    // with only OK that has no scripted answer is answered OK.
    void answerMsgBox(int answer, std::function<void()> whileShown = {});
    // The next open-file dialog returns this Windows path text ("" cancels).
    void answerOpenFile(const QString& winPath);
    // The next folder picker returns this Windows path text ("" cancels).
    void answerFolder(const QString& winPath);
    // The next modal showing runs `action` with the window once it is on show.
    // The action usually clicks a control whose handler hides the window.
    void onModal(std::function<void(QWidget* window)> action);
    // The next popup menu runs `action` with the menu (trigger an item in it).
    void onPopupMenu(std::function<void(QMenu* menu)> action);
    // What Shell and StartProgram answer; when `really` they start the
    // program through the system layer and answer its result.
    void setStartResult(bool started);
    void setStartsProgramsForReal(bool really);
    void setStartupWindowState(sys::WindowState state);

    // --- what was asked ---
    const std::vector<MsgBoxCall>& msgBoxes() const { return msgBoxes_; }
    const std::vector<OpenFileRequest>& openFileDialogs() const { return openFileDialogs_; }
    const std::vector<FolderCall>& folderDialogs() const { return folderDialogs_; }
    const QStringList& shellOpens() const { return shellOpens_; }
    const std::vector<StartCall>& starts() const { return starts_; }
    // objectName of each window shown modally, in order.
    const QStringList& modalShows() const { return modalShows_; }
    const QStringList& popupMenus() const { return popupMenus_; }
    bool programEnded() const { return programEnded_; }
    // Script entries nobody asked for.
    bool scriptUsedUp() const;

    // --- Desktop ---
    void DoEvents() override;
    void ShowModal(QWidget* window) override;
    int MsgBox(const QString& text, MsgBoxStyle style = MsgBoxOkOnly) override;
    QString GetOpenFileName(const OpenFileRequest& request) override;
    QString BrowseForFolder(QWidget* owner, const QString& title, const QString& root = {}) override;
    void ShellOpen(const QString& address) override;
    bool Shell(const QString& commandText, sys::WindowState state) override;
    bool StartProgram(const QString& winPath, sys::WindowState state) override;
    void PopupMenu(QMenu* menu) override;
    sys::WindowState startupWindowState() override;
    // Records the end, stops the windows' timers, silences their transfers and
    // hides every window, so no further handler of the program runs.
    void EndProgram() override;

private:
    struct ScriptedAnswer {
        int answer;
        std::function<void()> whileShown;
    };
    void failIfEnded(const char* what) const;

    std::deque<ScriptedAnswer> msgBoxAnswers_;
    std::deque<QString> openFileAnswers_;
    std::deque<QString> folderAnswers_;
    std::deque<std::function<void(QWidget*)>> modalActions_;
    std::deque<std::function<void(QMenu*)>> popupActions_;
    bool startResult_ = true;
    bool startForReal_ = false;
    sys::WindowState startupState_{1};

    std::vector<MsgBoxCall> msgBoxes_;
    std::vector<OpenFileRequest> openFileDialogs_;
    std::vector<FolderCall> folderDialogs_;
    QStringList shellOpens_;
    std::vector<StartCall> starts_;
    QStringList modalShows_;
    QStringList popupMenus_;
    QList<QWidget*> modalWindows_;
    bool programEnded_ = false;
};

} // namespace qv
