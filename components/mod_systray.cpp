/*
 * Drives the shell's tray icon through one shared record: each call refills the tip and fixed
 * fields, adds its own fields, then passes the whole record to SystemTray with Add, Modify or
 * Delete. It also maps the mouse-move x of a tray notice, in twips, back to a notice name by table
 * lookup.
 */
#include "components/mod_systray.h"

#include "platform/desktop/handles.h"
#include "platform/desktop/units.h"
#include "platform/system/ansi.h"

#include <algorithm>
#include <array>

namespace qv {
namespace {

constexpr quint32 kIconId = 1;
constexpr quint32 kBalloonTimeoutMs = 3000;

// The text followed by U+0000, padded with blanks, cut to the field's width.
template <std::size_t N>
void fillText(std::array<char, N>& field, const QString& text) {
    // A text that converts to N characters or more loses its U+0000 and is only cut to N; a
    // shorter one is terminated and padded with blanks.
    std::string ansi = sys::toAnsi(text.toStdString());
    ansi += '\0';
    ansi.resize(std::max(ansi.size(), N), ' ');
    std::copy_n(ansi.begin(), N, field.begin());
}

// Pairs a tray notice's value, as it arrives in pixels, with the name TrayMouseMessage returns for
// it.
struct NoticeName {
    float pixels;
    const char* name;
};

constexpr std::array kNoticeNames{
    NoticeName{TrayLeftDown, "LEFTDOWN"},     NoticeName{TrayLeftUp, "LEFTUP"},
    NoticeName{TrayLeftDouble, "LEFTDOUBLE"}, NoticeName{TrayRightDown, "RIGHTDOWN"},
    NoticeName{TrayRightUp, "RIGHTUP"},       NoticeName{TrayRightDouble, "RIGHTDOUBLE"},
};

} // namespace

// Window, icon and balloon fields are not touched here, so they keep whatever an earlier call
// stored.
void modSystray::fillCommonFields(const QString& tip) {
    record_.size = TrayIconRecord::kByteSize;
    record_.id = kIconId;
    record_.flags = TrayIconRecord::kMessageIconTipInfo;
    record_.callbackMessage = TrayIconRecord::kMouseMoveMessage;
    fillText(record_.tip, tip);
    record_.state = 0;
    record_.stateMask = 0;
}

bool modSystray::AddTrayIcon(QWidget* window, const QIcon& icon, const QString& tip) {
    fillCommonFields(tip);
    record_.window = windowHandle(window);
    record_.icon = iconHandle(icon);
    return shell_.notify(SystemTray::Add, record_);
}

// Modify relies on the window and icon that AddTrayIcon left in the record; the shell's answer is
// not passed back.
void modSystray::ShowTrayBalloon(const QString& title, const QString& text, const QString& tip,
                                 quint32 iconFlags) {
    fillCommonFields(tip);
    fillText(record_.balloonText, text);
    record_.balloonTimeout = kBalloonTimeoutMs;
    fillText(record_.balloonTitle, title);
    record_.balloonIconFlags = iconFlags;
    shell_.notify(SystemTray::Modify, record_);
}

void modSystray::RemoveTrayIcon() {
    // Sends the record as the last call left it, so it still names the window and icon given to
    // AddTrayIcon.
    shell_.notify(SystemTray::Delete, record_);
}

QString modSystray::TrayMouseMessage(float x) {
    // The twips are turned back into pixels and compared exactly with each entry; the first match
    // wins and any other value gives empty text.
    const float pixels = x / static_cast<float>(kTwipsPerPixel);
    for (const NoticeName& notice : kNoticeNames) {
        if (pixels == notice.pixels) {
            return QString::fromLatin1(notice.name);
        }
    }
    return {};
}

} // namespace qv
