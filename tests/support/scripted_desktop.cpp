/*
 * A Desktop for tests that answers the program's message boxes, file and folder dialogs, modal
 * windows and popup menus from queues the test fills in advance, and records those calls and the
 * program starts for later checks. Each kind of call takes the front of its own queue, and
 * scriptUsedUp tells whether every queued answer was consumed. Program starts return a set result
 * unless they are told to start for real. Once EndProgram has run, each later call adds a failure.
 * ShowModal runs a real modal loop and hands the window to the next scripted action from inside
 * that loop.
 */
#include "tests/support/scripted_desktop.h"

#include "platform/desktop/modal_loop.h"
#include "platform/system/launch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QNetworkReply>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Falls back to the class name when the object has no name of its own.
QString nameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

} // namespace

ScriptedDesktop::ScriptedDesktop(SystemTray::Area trayArea)
    : Desktop(std::make_unique<SystemTray>(trayArea)) {}

ScriptedDesktop::~ScriptedDesktop() = default;

void ScriptedDesktop::answerMsgBox(int answer, std::function<void()> whileShown) {
    msgBoxAnswers_.push_back({answer, std::move(whileShown)});
}

void ScriptedDesktop::answerOpenFile(const QString& winPath) {
    openFileAnswers_.push_back(winPath);
}

void ScriptedDesktop::answerFolder(const QString& winPath) {
    folderAnswers_.push_back(winPath);
}

void ScriptedDesktop::onModal(std::function<void(QWidget*)> action) {
    modalActions_.push_back(std::move(action));
}

void ScriptedDesktop::onPopupMenu(std::function<void(QMenu*)> action) {
    popupActions_.push_back(std::move(action));
}

void ScriptedDesktop::setStartResult(bool started) {
    startResult_ = started;
}

void ScriptedDesktop::setStartsProgramsForReal(bool really) {
    startForReal_ = really;
}

void ScriptedDesktop::setStartupWindowState(sys::WindowState state) {
    startupState_ = state;
}

bool ScriptedDesktop::scriptUsedUp() const {
    return msgBoxAnswers_.empty() && openFileAnswers_.empty() && folderAnswers_.empty() &&
           modalActions_.empty() && popupActions_.empty();
}

void ScriptedDesktop::failIfEnded(const char* what) const {
    if (programEnded_) {
        ADD_FAILURE() << what << " after the program ended";
    }
}

void ScriptedDesktop::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ScriptedDesktop::ShowModal(QWidget* window) {
    failIfEnded("a modal showing");
    // A window already inside one of these loops returns at once and is neither recorded nor given
    // an action.
    if (modalWindows_.contains(window)) {
        return;
    }
    modalShows_ << nameOf(window);
    std::function<void(QWidget*)> action;
    if (!modalActions_.empty()) {
        action = std::move(modalActions_.front());
        modalActions_.pop_front();
    }
    // Qt applies a change of modality only to a hidden window, so a visible window is hidden
    // before the change and shown again after it.
    if (window->isVisible()) {
        window->hide();
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    modalWindows_.append(window);
    ModalLoop loop(window);
    QPointer<QWidget> watched(window);
    const QString name = nameOf(window);
    // The zero timer fires after loop.run() has entered its loop, so the action works on the
    // window as a user would while it is modal. Its context is the loop, so the timer goes with
    // the loop.
    QTimer::singleShot(0, &loop, [&loop, watched, name, action = std::move(action)] {
        if (!action) {
            ADD_FAILURE() << "no scripted action for the modal window " << name.toStdString();
            watched->hide();
            return;
        }
        action(watched.data());
        // Let what the action set going (posted events, zero timers) settle first.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The window counts as left on show only while the loop still runs; an action that ended
        // the loop but left the window visible is not reported.
        if (watched && watched->isVisible() && loop.loop().isRunning()) {
            ADD_FAILURE() << "the modal window " << name.toStdString()
                          << " is still on show after its script";
            watched->hide();
        }
    });
    loop.run();
    // The window may have been deleted by its action, hence the check before its modality is put
    // back.
    modalWindows_.removeOne(window);
    if (watched) {
        watched->setWindowModality(Qt::NonModal);
    }
}

int ScriptedDesktop::MsgBox(const QString& text, MsgBoxStyle style) {
    failIfEnded("a message box");
    // The low four bits choose the buttons. Without a scripted answer, a yes/no question gets No
    // and a failure, while any other box gets Ok and no failure.
    const bool yesNo = (style & 0x0F) == MsgBoxYesNo;
    int answer = yesNo ? MsgBoxNo : MsgBoxOk;
    if (!msgBoxAnswers_.empty()) {
        ScriptedAnswer scripted = std::move(msgBoxAnswers_.front());
        msgBoxAnswers_.pop_front();
        // whileShown runs before the answer returns, while the box still counts as open.
        if (scripted.whileShown) {
            scripted.whileShown();
        }
        answer = scripted.answer;
    } else if (yesNo) {
        ADD_FAILURE() << "no scripted answer for the question \"" << text.toStdString() << '"';
    }
    msgBoxes_.push_back({programTitle(), text, style, answer});
    return answer;
}

QString ScriptedDesktop::GetOpenFileName(const OpenFileRequest& request) {
    failIfEnded("an open-file dialog");
    openFileDialogs_.push_back(request);
    // The dialog is recorded even when no answer was scripted; the empty string then stands for a
    // cancelled dialog.
    if (openFileAnswers_.empty()) {
        ADD_FAILURE() << "no scripted answer for the open-file dialog \"" << request.title.toStdString()
                      << '"';
        return {};
    }
    QString answer = openFileAnswers_.front();
    openFileAnswers_.pop_front();
    return answer;
}

QString ScriptedDesktop::BrowseForFolder(QWidget*, const QString& title, const QString& root) {
    failIfEnded("a folder picker");
    folderDialogs_.push_back({title, root});
    if (folderAnswers_.empty()) {
        ADD_FAILURE() << "no scripted answer for the folder picker \"" << title.toStdString() << '"';
        return {};
    }
    QString answer = folderAnswers_.front();
    folderAnswers_.pop_front();
    return answer;
}

void ScriptedDesktop::ShellOpen(const QString& address) {
    failIfEnded("a shell open");
    shellOpens_ << address;
}

bool ScriptedDesktop::Shell(const QString& commandText, sys::WindowState state) {
    failIfEnded("a command start");
    starts_.push_back({StartCall::Kind::Shell, commandText, state});
    // The call is recorded whether or not the command is really started.
    return startForReal_ ? sys::runCommand(commandText.toStdString(), state) : startResult_;
}

bool ScriptedDesktop::StartProgram(const QString& winPath, sys::WindowState state) {
    failIfEnded("a program start");
    starts_.push_back({StartCall::Kind::Program, winPath, state});
    return startForReal_ ? sys::startProgram(winPath.toStdString(), state) : startResult_;
}

void ScriptedDesktop::PopupMenu(QMenu* menu) {
    failIfEnded("a popup menu");
    popupMenus_ << nameOf(menu);
    if (popupActions_.empty()) {
        return; // dismissed without a choice
    }
    auto action = std::move(popupActions_.front());
    popupActions_.pop_front();
    action(menu);
}

sys::WindowState ScriptedDesktop::startupWindowState() {
    return startupState_;
}

// The flag is set first, so anything the teardown below sets off is reported too. Only timers and
// transfers that are children of top-level windows are reached.
void ScriptedDesktop::EndProgram() {
    programEnded_ = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QTimer* timer : window->findChildren<QTimer*>()) {
            timer->stop();
        }
        // A transfer still under way never reports to a program that is gone.
        for (QNetworkReply* transfer : window->findChildren<QNetworkReply*>()) {
            transfer->blockSignals(true);
        }
        window->hide();
    }
}

} // namespace qv
