#include "platform/desktop/qt_desktop.h"

#include "platform/desktop/modal_loop.h"
#include "platform/system/folder.h"
#include "platform/system/launch.h"
#include "platform/system/paths.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qv {
namespace {

// A dialog takes a host path: the one the kernel reports for the folder held
// open, on its drive.
QString hostFolderOf(const QString& winPath) {
    if (winPath.isEmpty()) {
        return {};
    }
    const auto host = sys::Folder(winPath.toStdString()).reportedPath();
    return host ? QString::fromStdString(host->string()) : QString();
}

// A chosen host path outside every drive has no Windows name: the dialog fails.
QString windowsPathOf(const QString& hostPath) {
    if (hostPath.isEmpty()) {
        return {};
    }
    const auto win = sys::windowsPath(hostPath.toStdString());
    return win ? QString::fromStdString(*win) : QString();
}

QMessageBox::Icon iconOf(MsgBoxStyle style) {
    switch (style & 0x70) {
    case MsgBoxCritical:
        return QMessageBox::Critical;
    case MsgBoxQuestion:
        return QMessageBox::Question;
    case MsgBoxWarning:
        return QMessageBox::Warning;
    case MsgBoxInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The system's "*.*" matches every name, one without a dot too; Qt's would
// want a dot.
QString qtPattern(const QString& pattern) {
    return pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
}

} // namespace

QStringList qtNameFilters(const QString& filterList) {
    const QStringList parts = filterList.split(QChar(u'\0'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        std::transform(patterns.begin(), patterns.end(), patterns.begin(), qtPattern);
        // Qt reads the patterns from the last parentheses; the dialog hides
        // them, so the list shows each description as the caller wrote it.
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

QtDesktop::QtDesktop(EventPump::Clock clock) : eventPump_(std::move(clock)) {}

void QtDesktop::DoEvents() {
    eventPump_.run();
}

void QtDesktop::ShowModal(QWidget* window) {
    if (modalWindows_.contains(window)) {
        return;
    }
    if (window->isVisible()) {
        // Modality only takes effect on a window that is shown anew.
        window->hide();
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->activateWindow();
    modalWindows_.append(window);
    const QPointer<QWidget> alive(window);
    {
        ModalLoop loop(window);
        loop.run();
    }
    modalWindows_.removeOne(window);
    // A handler may have closed the window for good.
    if (alive) {
        alive->setWindowModality(Qt::NonModal);
    }
}

int QtDesktop::MsgBox(const QString& text, MsgBoxStyle style) {
    QMessageBox box(iconOf(style), programTitle(), text, QMessageBox::NoButton, QApplication::activeWindow());
    const bool yesNo = (style & 0x0F) == MsgBoxYesNo;
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int pressed = box.exec();
    if (!yesNo) {
        return MsgBoxOk;
    }
    return pressed == QMessageBox::Yes ? MsgBoxYes : MsgBoxNo;
}

QString QtDesktop::GetOpenFileName(const OpenFileRequest& request) {
    QFileDialog dialog(request.owner, request.title, hostFolderOf(request.initialFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Like the system's dialog without options: a typed name of a missing file
    // is accepted.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtNameFilters(request.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return windowsPathOf(dialog.selectedFiles().constFirst());
}

QString QtDesktop::BrowseForFolder(QWidget* owner, const QString& title, const QString& root) {
    const QString folder = QFileDialog::getExistingDirectory(owner, title, hostFolderOf(root));
    return windowsPathOf(folder);
}

void QtDesktop::ShellOpen(const QString& address) {
    sys::openWithDefaultHandler(address.toStdString());
}

bool QtDesktop::Shell(const QString& commandText, sys::WindowState state) {
    return sys::runCommand(commandText.toStdString(), state);
}

bool QtDesktop::StartProgram(const QString& winPath, sys::WindowState state) {
    return sys::startProgram(winPath.toStdString(), state);
}

void QtDesktop::PopupMenu(QMenu* menu) {
    menu->exec(QCursor::pos());
}

sys::WindowState QtDesktop::startupWindowState() {
    return sys::startupWindowState();
}

void QtDesktop::EndProgram() {
    // The programs close every file before they end; what the C library still
    // buffers goes out, nothing else runs.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace qv
