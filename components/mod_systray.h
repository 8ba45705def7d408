#pragma once
// The tray icon module: the program's one icon in the taskbar's notification
// area, its balloon, and the names of the icon's mouse notices. The module
// keeps one tray record for the whole program; each call fills some of its
// fields and hands the whole record to the shell, so the fields a call does not
// fill keep what the last call that did put there.
#include "platform/desktop/system_tray.h"

#include <QIcon>
#include <QString>

class QWidget;

namespace qv {

class modSystray {
public:
    explicit modSystray(SystemTray& shell) : shell_(shell) {}

    // The icon's notices go to `window`'s mouse-move handler. Returns whether
    // the shell added the icon: a desktop without a notification area refuses.
    bool AddTrayIcon(QWidget* window, const QIcon& icon, const QString& tip);
    // Shows a balloon on the icon; called only after AddTrayIcon.
    void ShowTrayBalloon(const QString& title, const QString& text, const QString& tip, quint32 iconFlags);
    void RemoveTrayIcon();

    // The name of the notice that reached the mouse-move handler as x (twips):
    // "LEFTDOWN", "LEFTUP", "LEFTDOUBLE", "RIGHTDOWN", "RIGHTUP", "RIGHTDOUBLE"
    // or an empty text.
    static QString TrayMouseMessage(float x);

    const TrayIconRecord& record() const { return record_; }

private:
    void fillCommonFields(const QString& tip);

    SystemTray& shell_;
    TrayIconRecord record_;
};

} // namespace qv
