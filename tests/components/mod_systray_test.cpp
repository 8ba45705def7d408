// The tray icon module: the one record, the fields each call fills and keeps,
// and the names of the icon's notices.
#include "components/mod_systray.h"
#include "platform/desktop/handles.h"
#include "platform/desktop/system_tray.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A plain 16×16 red picture, so that the icon has a real handle for the record to carry.
QIcon redIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    return QIcon(picture);
}

// Copies all N bytes of the fixed array, including what follows the terminator, so the checks see
// the field's padding as well.
template <std::size_t N>
QByteArray field(const std::array<char, N>& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(N));
}

// The expected contents of a field: the text, one NUL, then spaces up to the width. For example,
// padded("tip 2", 128) is 5 letters, a NUL and 122 spaces.
QByteArray padded(const QByteArray& text, int width) {
    return (text + '\0' + QByteArray(width, ' ')).left(width);
}

// The window's mouse-move handler asks the module which notice came.
class TrayWindow : public QWidget {
public:
    // The notice names, in the order the handler received them.
    QStringList notices;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        // The x position is scaled to twips at 15 per pixel before it is handed over: a move at x
        // 513 becomes 7695, which names LEFTDOWN.
        notices << modSystray::TrayMouseMessage(static_cast<float>(event->position().x() * 15));
    }
};

class ModSystrayTest : public ::testing::Test {
protected:
    // Declared before tray, so the scripted shell exists when the module is built over it and is
    // destroyed after it.
    SystemTray shell{SystemTray::Area::scripted};
    modSystray tray{shell};
    TrayWindow window;
    QIcon icon = redIcon();
};

TEST_F(ModSystrayTest, AddFillsTheRecordAndAsksTheShellToAdd) {
    tray.AddTrayIcon(&window, icon, QStringLiteral("Quorvex Antivirus - WARDSWEEP"));
    const TrayIconRecord& record = tray.record();
    // The record's fixed values are checked as numbers, and the shell must have received a copy
    // that is byte for byte the same.
    EXPECT_EQ(record.size, 488U);
    EXPECT_EQ(record.window, windowHandle(&window));
    EXPECT_EQ(record.id, 1U);
    EXPECT_EQ(record.flags, 0x17U);
    EXPECT_EQ(record.callbackMessage, 0x200U);
    EXPECT_EQ(record.icon, iconHandle(icon));
    EXPECT_EQ(field(record.tip), padded("Quorvex Antivirus - WARDSWEEP", 128));
    EXPECT_EQ(field(record.balloonText), QByteArray(256, '\0')) << "no balloon was ever shown";
    ASSERT_TRUE(shell.lastRequest().has_value());
    EXPECT_EQ(shell.lastRequest()->message, SystemTray::Add);
    EXPECT_EQ(shell.lastRequest()->record.bytes(), record.bytes());
    EXPECT_EQ(record.bytes().size(), 488);
}

TEST_F(ModSystrayTest, TextsAreCutToTheirFieldsAndLoseTheirTerminatorWhenTheyFillThem) {
    struct Case {
        int length;
        QByteArray tip;
    };
    // A 127-character tip leaves room for its NUL. At 128 characters the tip fills the field with
    // no terminator, and 200 characters are cut to 128. The shell's copy holds the tip at byte
    // offset 24.
    for (const Case& c : {Case{127, QByteArray(127, 't') + '\0'}, Case{128, QByteArray(128, 't')},
                          Case{200, QByteArray(128, 't')}}) {
        tray.AddTrayIcon(&window, icon, QString(c.length, u't'));
        EXPECT_EQ(field(tray.record().tip), c.tip) << c.length;
        EXPECT_EQ(shell.lastRequest()->record.bytes().mid(24, 128), c.tip) << c.length;
    }
    // A 70-letter title is cut to the 64-byte balloon title, and 300 letters of text to the
    // 256-byte balloon text.
    tray.ShowTrayBalloon(QString(70, u'T'), QString(300, u'b'), QStringLiteral("tip"), 4);
    EXPECT_EQ(field(tray.record().balloonTitle), QByteArray(64, 'T'));
    EXPECT_EQ(field(tray.record().balloonText), QByteArray(256, 'b'));
}

TEST_F(ModSystrayTest, TextsGoOutInTheAnsiCodePage) {
    tray.AddTrayIcon(&window, icon, QStringLiteral("Protección"));
    // The accented letter goes out as a single byte, so "Protección" takes 10 bytes plus its
    // terminator.
    EXPECT_EQ(field(tray.record().tip).left(11), QByteArray("Protecci\xF3n\0", 11));
}

TEST_F(ModSystrayTest, ABalloonKeepsTheWindowAndIconAndSurvivesARemoveAndAdd) {
    tray.AddTrayIcon(&window, icon, QStringLiteral("tip"));
    tray.ShowTrayBalloon(QStringLiteral("WARDSWEEP"), QStringLiteral("Modo residente"),
                         QStringLiteral("tip 2"), 4);
    const TrayIconRecord& record = tray.record();
    // Showing a balloon sends Modify, keeps the window and icon given at add, and sets a timeout
    // of 3000 whatever is passed; the last argument, 4, ends up in balloonIconFlags.
    EXPECT_EQ(shell.lastRequest()->message, SystemTray::Modify);
    EXPECT_EQ(record.window, windowHandle(&window));
    EXPECT_EQ(record.icon, iconHandle(icon));
    EXPECT_EQ(record.balloonTimeout, 3000U);
    EXPECT_EQ(record.balloonIconFlags, 4U);
    EXPECT_EQ(field(record.tip), padded("tip 2", 128));
    EXPECT_EQ(field(record.balloonTitle), padded("WARDSWEEP", 64));

    // Removing sends Delete with exactly the bytes the record held, then the shell holds no icon.
    const QByteArray beforeRemove = record.bytes();
    tray.RemoveTrayIcon();
    EXPECT_EQ(shell.lastRequest()->message, SystemTray::Delete);
    EXPECT_EQ(shell.lastRequest()->record.bytes(), beforeRemove) << "removing changes no field";
    EXPECT_FALSE(shell.hasIcon());

    // A new add still carries the earlier balloon's title, text and timeout.
    tray.AddTrayIcon(&window, icon, QStringLiteral("tip"));
    const TrayIconRecord& sent = shell.lastRequest()->record;
    EXPECT_EQ(shell.lastRequest()->message, SystemTray::Add);
    EXPECT_EQ(field(sent.balloonText), padded("Modo residente", 256));
    EXPECT_EQ(field(sent.balloonTitle), padded("WARDSWEEP", 64));
    EXPECT_EQ(sent.balloonTimeout, 3000U);
}

TEST_F(ModSystrayTest, AddSaysWhetherTheShellAddedTheIcon) {
    // The shell refuses a second add while the icon is there, and AddTrayIcon passes that refusal
    // on.
    EXPECT_TRUE(tray.AddTrayIcon(&window, icon, QStringLiteral("tip")));
    EXPECT_FALSE(tray.AddTrayIcon(&window, icon, QStringLiteral("tip"))) << "the icon is there already";

    SystemTray withoutArea; // the offscreen platform has no notification area
    modSystray refused(withoutArea);
    EXPECT_FALSE(refused.AddTrayIcon(&window, icon, QStringLiteral("tip")));
    EXPECT_FALSE(withoutArea.hasIcon());
}

TEST(TrayMouseMessageTest, NamesTheNoticeCarriedInXAtFifteenTwipsAPixel) {
    struct Case {
        float twips;
        const char* name;
    };
    // The name is set only for whole pixels from 513 to 518: 7695 / 15 = 513 is LEFTDOWN, and up
    // to 7770 / 15 = 518 RIGHTDOUBLE. 7700 is no whole pixel, and 0, 7785 (519) and -7695 name
    // nothing.
    for (const Case& c : {Case{7695, "LEFTDOWN"}, Case{7700, ""}, Case{7710, "LEFTUP"},
                          Case{7725, "LEFTDOUBLE"}, Case{7740, "RIGHTDOWN"}, Case{7755, "RIGHTUP"},
                          Case{7770, "RIGHTDOUBLE"}, Case{0, ""}, Case{7785, ""}, Case{-7695, ""}}) {
        EXPECT_EQ(modSystray::TrayMouseMessage(c.twips), QString::fromLatin1(c.name)) << c.twips;
    }
}

TEST_F(ModSystrayTest, APressOnTheIconReachesTheWindowsMouseMoveHandlerAsItsName) {
    tray.AddTrayIcon(&window, icon, QStringLiteral("tip"));
    // Each delivered notice reaches the window as a mouse move. After the remove, nothing more
    // arrives.
    shell.deliverNotice(TrayLeftDown);
    shell.deliverNotice(TrayRightDown);
    EXPECT_EQ(window.notices, QStringList({"LEFTDOWN", "RIGHTDOWN"}));
    tray.RemoveTrayIcon();
    shell.deliverNotice(TrayLeftDown);
    EXPECT_EQ(window.notices.size(), 2);
}

} // namespace
} // namespace qv
