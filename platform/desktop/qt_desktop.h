#pragma once
// The desktop the programs run on: Qt windows and dialogs, processes started
// through the system layer.
#include "platform/desktop/desktop.h"
#include "platform/desktop/event_pump.h"

#include <QList>
#include <QStringList>

namespace qv {

class QtDesktop : public Desktop {
public:
    // DoEvents' gate reads `clock`: a test moves it by hand.
    explicit QtDesktop(EventPump::Clock clock = EventPump::steadyClock);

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
    [[noreturn]] void EndProgram() override;

private:
    EventPump eventPump_;
    QList<QWidget*> modalWindows_;
};

// The open-file dialog's list of file types ("Ejecutables (*.exe)", U+0000,
// "*.exe", U+0000, ...) as Qt's name filters, each the description followed by
// its patterns as Qt matches them ("Ejecutables (*.exe) (*.exe)"); the dialog
// hides that last part.
QStringList qtNameFilters(const QString& filterList);

} // namespace qv
