#pragma once
// The taskbar's notification area as the shell offers it: one request at a
// time, each carrying the whole tray record. Where the desktop has a
// notification area the requests drive a QSystemTrayIcon. Where it has none
// (many Linux desktops, the offscreen platform) an add is refused, as the shell
// refuses it, so that a program can keep its window within reach; the icon is
// added after all the moment an area appears, as programs add theirs again
// when the shell's taskbar comes up. A scripted area accepts every request and
// only keeps it, so that tests can read them.
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

namespace qv {

// The shell's tray record in its 488-byte ANSI form, the one with balloon
// fields. Texts are fixed-width byte fields in Windows-1252.
struct TrayIconRecord {
    static constexpr int kByteSize = 488;
    static constexpr int kTipWidth = 128;
    static constexpr int kBalloonTextWidth = 256;
    static constexpr int kBalloonTitleWidth = 64;

    // Flags: callback message, icon, tip and balloon fields valid.
    static constexpr quint32 kMessageIconTipInfo = 0x17;
    // The callback message: the mouse-move message of the owning window.
    static constexpr quint32 kMouseMoveMessage = 0x200;
    // Balloon icon flags.
    static constexpr quint32 kBalloonInfo = 1;
    static constexpr quint32 kBalloonWarning = 2;
    static constexpr quint32 kBalloonError = 3;
    static constexpr quint32 kBalloonOwnIcon = 4;

    quint32 size = 0;
    quint32 window = 0;
    quint32 id = 0;
    quint32 flags = 0;
    quint32 callbackMessage = 0;
    quint32 icon = 0;
    std::array<char, kTipWidth> tip{};
    quint32 state = 0;
    quint32 stateMask = 0;
    std::array<char, kBalloonTextWidth> balloonText{};
    quint32 balloonTimeout = 0;
    std::array<char, kBalloonTitleWidth> balloonTitle{};
    quint32 balloonIconFlags = 0;

    // The record as the shell reads it: little-endian numbers, fields in order.
    QByteArray bytes() const;
};

// Mouse notices of the icon, as the owning window receives them.
enum TrayNotice : int {
    TrayLeftDown = 513,
    TrayLeftUp = 514,
    TrayLeftDouble = 515,
    TrayRightDown = 516,
    TrayRightUp = 517,
    TrayRightDouble = 518,
};

class SystemTray : public QObject {
    Q_OBJECT
public:
    enum Message : int { Add = 0, Modify = 1, Delete = 2 };
    struct Request {
        Message message;
        TrayIconRecord record;
    };

    // The desktop's own notification area, or a scripted one for tests.
    enum class Area { desktop, scripted };

    explicit SystemTray(Area area = Area::desktop);
    ~SystemTray() override;

    // Adds, changes (a balloon shows when the record asks for one) or removes
    // the icon the record names. Returns whether the shell did it: false for an
    // add while the desktop has no notification area.
    bool notify(Message message, const TrayIconRecord& record);

    const std::optional<Request>& lastRequest() const { return lastRequest_; }
    int requestCount() const { return requestCount_; }
    // Whether an icon is in the notification area (added and not removed).
    bool hasIcon() const { return shown_.has_value(); }

    // A notice of the icon reaches the owning window as a mouse move whose x,
    // in pixels, is the notice's number.
    void deliverNotice(TrayNotice notice);

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void showOnDesktop(const TrayIconRecord& record);
    // While the desktop has no notification area the icon waits for one and
    // shows the moment it appears.
    void waitForNotificationArea();

    bool hasNotificationArea() const;

    Area area_;
    std::optional<Request> lastRequest_;
    int requestCount_ = 0;
    std::optional<TrayIconRecord> shown_;
    // The icon of a refused add, shown once a notification area appears.
    std::optional<TrayIconRecord> waiting_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QTimer notificationAreaWatch_;
};

} // namespace qv
