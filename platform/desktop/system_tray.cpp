/*
 * Serializes the shell's tray record and plays the notification area over Qt. notify logs every
 * request, then adds, changes or removes the single icon held in shown_, matched by window and id.
 * An add with no area is refused but kept in waiting_, and a timer polls each second until an area
 * appears and shows it. showOnDesktop creates the QSystemTrayIcon on first use. Clicks come back
 * through onActivated and deliverNotice as mouse moves to the owning window.
 */
#include "platform/desktop/system_tray.h"

#include "platform/desktop/handles.h"
#include "platform/system/ansi.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace qv {
namespace {

// The flags bit that showOnDesktop requires before showing a balloon. It is part of
// kMessageIconTipInfo.
constexpr quint32 kInfoFieldsValid = 0x10;
// How often a waiting icon looks for a notification area.
constexpr int kNotificationAreaLookMs = 1000;

// Writes four little-endian bytes whatever the host's byte order.
void appendNumber(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

template <std::size_t N>
void appendText(QByteArray& out, const std::array<char, N>& field) {
    // The whole field is written, bytes after its U+0000 included. The six numbers before the tip
    // (24 bytes), 128, 8, 256, 4, 64 and 4 add up to kByteSize, 488.
    out.append(field.data(), static_cast<qsizetype>(N));
}

// A field's text: up to its U+0000, or the whole field when it has none.
template <std::size_t N>
QString fieldText(const std::array<char, N>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    const std::string ansi(field.begin(), end);
    return QString::fromStdString(sys::fromAnsi(ansi));
}

QSystemTrayIcon::MessageIcon balloonIcon(quint32 flags) {
    // Only the low four bits choose the icon. Any other value, kBalloonOwnIcon included, gives
    // NoIcon here; showOnDesktop handles the own-icon case itself.
    switch (flags & 0x0F) {
    case TrayIconRecord::kBalloonInfo:
        return QSystemTrayIcon::Information;
    case TrayIconRecord::kBalloonWarning:
        return QSystemTrayIcon::Warning;
    case TrayIconRecord::kBalloonError:
        return QSystemTrayIcon::Critical;
    default:
        return QSystemTrayIcon::NoIcon;
    }
}

} // namespace

QByteArray TrayIconRecord::bytes() const {
    QByteArray out;
    out.reserve(kByteSize);
    appendNumber(out, size);
    appendNumber(out, window);
    appendNumber(out, id);
    appendNumber(out, flags);
    appendNumber(out, callbackMessage);
    appendNumber(out, icon);
    appendText(out, tip);
    appendNumber(out, state);
    appendNumber(out, stateMask);
    appendText(out, balloonText);
    appendNumber(out, balloonTimeout);
    appendText(out, balloonTitle);
    appendNumber(out, balloonIconFlags);
    return out;
}

SystemTray::SystemTray(Area area) : area_(area) {
    notificationAreaWatch_.setInterval(kNotificationAreaLookMs);
    connect(&notificationAreaWatch_, &QTimer::timeout, this, &SystemTray::waitForNotificationArea);
}

SystemTray::~SystemTray() = default;

bool SystemTray::hasNotificationArea() const {
    return area_ == Area::scripted || QSystemTrayIcon::isSystemTrayAvailable();
}

bool SystemTray::notify(Message message, const TrayIconRecord& record) {
    // Every request is logged and counted before any check, refused ones too.
    lastRequest_ = Request{message, record};
    ++requestCount_;
    // True only for a present record with the same window and id.
    const auto names = [&record](const std::optional<TrayIconRecord>& icon) {
        return icon && icon->window == record.window && icon->id == record.id;
    };
    switch (message) {
    case Add:
        // The shell refuses to add an icon it has, and any icon while there is
        // no notification area to put it in.
        if (names(shown_)) {
            return false;
        }
        if (!hasNotificationArea()) {
            // A later refused add replaces the waiting record, and starting the running timer
            // restarts it.
            waiting_ = record;
            notificationAreaWatch_.start();
            return false;
        }
        // An add naming a different icon replaces shown_: only one icon is held.
        shown_ = record;
        showOnDesktop(record);
        return true;
    case Modify:
        // Nor does it change an icon it has not.
        if (!names(shown_)) {
            return false;
        }
        shown_ = record;
        showOnDesktop(record);
        return true;
    case Delete:
        // A delete cancels a waiting icon, yet returns false unless that icon was also shown.
        if (names(waiting_)) {
            waiting_.reset();
            notificationAreaWatch_.stop();
        }
        if (!names(shown_)) {
            return false;
        }
        shown_.reset();
        // Destroying the QSystemTrayIcon takes it off the desktop. The next show creates and
        // connects a new one.
        icon_.reset();
        return true;
    }
    // Reached only for a value outside the three messages.
    return false;
}

void SystemTray::waitForNotificationArea() {
    if (waiting_ && hasNotificationArea()) {
        notificationAreaWatch_.stop();
        // Moves the waiting record into shown_, leaving waiting_ empty.
        shown_ = std::exchange(waiting_, std::nullopt);
        showOnDesktop(*shown_);
    }
}

void SystemTray::showOnDesktop(const TrayIconRecord& record) {
    // A scripted area keeps records in notify only; nothing is drawn.
    if (area_ == Area::scripted) {
        return;
    }
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        connect(icon_.get(), &QSystemTrayIcon::activated, this, &SystemTray::onActivated);
    }
    const QIcon icon = iconFromHandle(record.icon);
    icon_->setIcon(icon);
    icon_->setToolTip(fieldText(record.tip));
    icon_->show();
    const QString balloon = fieldText(record.balloonText);
    if ((record.flags & kInfoFieldsValid) != 0 && !balloon.isEmpty()) {
        const QString title = fieldText(record.balloonTitle);
        // The record's timeout is passed straight to Qt's showMessage as milliseconds.
        const int timeout = static_cast<int>(record.balloonTimeout);
        // The balloon then shows the tray's own picture instead of a standard icon.
        if ((record.balloonIconFlags & 0x0F) == TrayIconRecord::kBalloonOwnIcon) {
            icon_->showMessage(title, balloon, icon, timeout);
        } else {
            icon_->showMessage(title, balloon, balloonIcon(record.balloonIconFlags), timeout);
        }
    }
}

void SystemTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        deliverNotice(TrayLeftDown);
        break;
    case QSystemTrayIcon::Context:
        deliverNotice(TrayRightDown);
        break;
    case QSystemTrayIcon::DoubleClick:
        deliverNotice(TrayLeftDouble);
        break;
    default:
        break;
    }
}

void SystemTray::deliverNotice(TrayNotice notice) {
    // Notices go only to an icon that asked for the mouse-move callback message.
    if (!shown_ || shown_->callbackMessage != TrayIconRecord::kMouseMoveMessage) {
        return;
    }
    QWidget* window = windowFromHandle(shown_->window);
    // If no widget is found for the window handle, the notice is dropped.
    if (window == nullptr) {
        return;
    }
    // A window of ours hears every mouse move, as a window of the system does;
    // the notice is one of them.
    window->setMouseTracking(true);
    // For example, TrayRightDown arrives as a mouse move at (516, 0).
    const QPointF position(static_cast<qreal>(notice), 0);
    QMouseEvent move(QEvent::MouseMove, position, window->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

} // namespace qv
