// The notification area: a scripted one keeps the requests and a notice of
// the icon reaches the owning window as a mouse move; the desktop's own one on
// the offscreen platform, which has no notification area, refuses the icon as
// the shell does.
#include "platform/desktop/handles.h"
#include "platform/desktop/system_tray.h"

#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

class MouseMoveRecorder : public QWidget {
public:
    QList<QPointF> moves;

protected:
    // Each mouse move's position is kept so the test can check where notices landed.
    void mouseMoveEvent(QMouseEvent* event) override { moves << event->position(); }
};

// The callback message is the mouse-move message, which is why the tray's notices reach the window
// as mouse moves.
TrayIconRecord recordFor(QWidget* window) {
    TrayIconRecord record;
    record.size = TrayIconRecord::kByteSize;
    record.window = windowHandle(window);
    record.id = 1;
    record.flags = TrayIconRecord::kMessageIconTipInfo;
    record.callbackMessage = TrayIconRecord::kMouseMoveMessage;
    return record;
}

// The fields are checked at their byte offsets in little-endian order. Size 488 lies at 0, id 1 at
// 8, the 128-byte tip at 24, and the 3000 ms time-out at 416.
TEST(SystemTrayTest, TheRecordHasTheShellsByteLayout) {
    TrayIconRecord record;
    record.size = 488;
    record.id = 1;
    record.balloonTimeout = 3000;
    record.tip.fill(' ');
    const QByteArray bytes = record.bytes();
    ASSERT_EQ(bytes.size(), 488);
    EXPECT_EQ(bytes.left(4), QByteArray("\xE8\x01\x00\x00", 4));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(bytes.mid(24, 128), QByteArray(128, ' '));
    // After the tip, state and state mask, the 256-byte balloon text: the time-out at 416.
    EXPECT_EQ(bytes.mid(416, 4), QByteArray("\xB8\x0B\x00\x00", 4));
}

TEST(SystemTrayTest, RequestsAreKeptAndANoticeReachesTheOwningWindowAsAMouseMove) {
    SystemTray tray(SystemTray::Area::scripted);
    MouseMoveRecorder window;
    const TrayIconRecord record = recordFor(&window);
    // Modify before any Add fails, and a second Add of the same icon fails. All three calls count
    // as requests, failed ones included.
    EXPECT_FALSE(tray.notify(SystemTray::Modify, record));
    EXPECT_TRUE(tray.notify(SystemTray::Add, record));
    EXPECT_TRUE(tray.hasIcon());
    EXPECT_FALSE(tray.notify(SystemTray::Add, record)) << "the same icon is not added twice";
    EXPECT_EQ(tray.requestCount(), 3);
    ASSERT_TRUE(tray.lastRequest().has_value());
    EXPECT_EQ(tray.lastRequest()->message, SystemTray::Add);

    // Left-down and right-down notices arrive as moves at x 513 and 516 respectively.
    tray.deliverNotice(TrayLeftDown);
    tray.deliverNotice(TrayRightDown);
    ASSERT_EQ(window.moves.size(), 2);
    EXPECT_EQ(window.moves[0].x(), 513);
    EXPECT_EQ(window.moves[1].x(), 516);

    EXPECT_TRUE(tray.notify(SystemTray::Delete, record));
    EXPECT_FALSE(tray.hasIcon());
    // Once the icon is deleted, a notice reaches no window.
    tray.deliverNotice(TrayLeftDown);
    EXPECT_EQ(window.moves.size(), 2);
}

TEST(SystemTrayTest, WithoutANotificationAreaTheIconIsRefusedAndNothingIsThere) {
    // The default area refuses every request, yet each is still counted, so three calls give three
    // requests.
    SystemTray tray;
    MouseMoveRecorder window;
    TrayIconRecord record = recordFor(&window);

    EXPECT_FALSE(tray.notify(SystemTray::Add, record));
    EXPECT_FALSE(tray.hasIcon());
    // Eight characters are copied, so the balloon text keeps its terminating NUL.
    std::copy_n("balloon", 8, record.balloonText.begin());
    EXPECT_FALSE(tray.notify(SystemTray::Modify, record)) << "no icon to show a balloon on";
    tray.deliverNotice(TrayLeftDown);
    EXPECT_TRUE(window.moves.isEmpty());
    EXPECT_FALSE(tray.notify(SystemTray::Delete, record));
    EXPECT_FALSE(tray.hasIcon());
    EXPECT_EQ(tray.requestCount(), 3);
}

TEST(SystemTrayTest, HandlesNameTheirWindowsAndIconsWhileTheyLive) {
    // A live widget gets a nonzero handle that stays the same and maps back to it. After deletion
    // the handle maps to null, and null gets 0.
    auto* window = new QWidget;
    const quint32 handle = windowHandle(window);
    EXPECT_NE(handle, 0U);
    EXPECT_EQ(windowHandle(window), handle);
    EXPECT_EQ(windowFromHandle(handle), window);
    delete window;
    EXPECT_EQ(windowFromHandle(handle), nullptr);
    EXPECT_EQ(windowHandle(nullptr), 0U);

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);
    // The same icon always yields the same handle, which maps back to an icon with the same cache
    // key. A null icon gets 0.
    EXPECT_EQ(iconHandle(icon), iconHandle(icon));
    EXPECT_EQ(iconFromHandle(iconHandle(icon)).cacheKey(), icon.cacheKey());
    EXPECT_EQ(iconHandle(QIcon()), 0U);
}

} // namespace
} // namespace qv
