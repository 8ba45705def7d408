// The popup's fade as an X server sees it. The popup runs on Qt's X platform
// on a server of the test's own, and a second client, on a connection of its
// own, watches the opacity property of the popup's window. The test takes the
// fade's steps one at a time and takes the next only once the watcher has been
// told the value of the last: every value of the rise and of the fall must
// reach the server at its step, so a burst at the end cannot pass, and the
// generous wait per step lets a busy machine pass.
#include "guardian/form2.h"
#include "guardian/mdl_form_notify.h"
#include "tests/support/own_x_server.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScopeGuard>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <xcb/xcb.h>

namespace qv::guardian {
namespace {

constexpr int kStepLimitMs = 10000;
// The property holds the opacity as a fraction of 0xffffffff.
constexpr double kPropertyOpaque = 4294967295.0;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeReply>;

// A client of the X server that is told of every change of one window's
// _NET_WM_WINDOW_OPACITY and reads the value the server then holds.
class OpacityWatch {
public:
    explicit OpacityWatch(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {}
    OpacityWatch(const OpacityWatch&) = delete;
    OpacityWatch& operator=(const OpacityWatch&) = delete;
    ~OpacityWatch() { xcb_disconnect(connection_); }

    // Asks to be told of the window's property changes; whether the server agreed.
    bool watch(xcb_window_t window) {
        if (xcb_connection_has_error(connection_) != 0) {
            return false;
        }
        static constexpr char kName[] = "_NET_WM_WINDOW_OPACITY";
        const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(kName), kName), nullptr));
        if (!atom) {
            return false;
        }
        opacity_ = atom->atom;
        window_ = window;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        const XcbReply<xcb_generic_error_t> refused(
            xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, window,
                                                                                XCB_CW_EVENT_MASK, &mask)));
        return !refused;
    }

    // Waits until the server tells of a change of the opacity to `alpha`
    // (0 to 255); false when the time runs out first.
    bool waitFor(int alpha, int limitMs) {
        const QDeadlineTimer deadline(limitMs);
        for (;;) {
            const XcbReply<xcb_generic_event_t> event(xcb_poll_for_event(connection_));
            if (!event) {
                if (xcb_connection_has_error(connection_) != 0 || deadline.hasExpired()) {
                    return false;
                }
                pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
                ::poll(&readable, 1, int(deadline.remainingTime()));
                continue;
            }
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                continue;
            }
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window == window_ && change->atom == opacity_ &&
                change->state == XCB_PROPERTY_NEW_VALUE) {
                last_ = heldOpacity();
                if (last_ == alpha) {
                    return true;
                }
            }
        }
    }

    // The opacity last told of, 0 to 255; -1 before any.
    int last() const { return last_; }

private:
    int heldOpacity() {
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window_, opacity_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(uint32_t)) {
            return -1;
        }
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
        return int(std::lround(value * 255.0 / kPropertyOpaque));
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t opacity_ = XCB_ATOM_NONE;
    int last_ = -1;
};

// The opacities of a fade to 255, one per step: 10 to 250 and 255 in, 245 to 5 out.
std::vector<int> riseSteps() {
    std::vector<int> steps;
    for (int alpha = 10; alpha < 255; alpha += 10) {
        steps.push_back(alpha);
    }
    steps.push_back(255);
    return steps;
}

std::vector<int> fallSteps() {
    std::vector<int> steps;
    for (int alpha = 245; alpha > 0; alpha -= 10) {
        steps.push_back(alpha);
    }
    return steps;
}

TEST(FormNotifyOnXTest, EachStepOfTheFadeReachesTheXServerAtItsStep) {
    test::OwnXServer server;
    ASSERT_TRUE(server.running()) << server.error();
    const test::OnOwnXServer onServer(server);
    int argc = 1;
    char name[] = "form_notify_x11_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    QPointer<Form2> popup(new Form2);
    const auto deletePopup = qScopeGuard([&] { delete popup.data(); });
    // The popup's window exists on the server before the watch starts on it.
    const auto window = xcb_window_t(popup->winId());
    QGuiApplication::sync();
    OpacityWatch watch(server.display());
    ASSERT_TRUE(watch.watch(window)) << "no watch on the popup's window on " << server.display();

    // From here on the test runs no event loop: nothing but the steps can send
    // the popup's changes to the server.
    FormNotify(*popup, NotifyFade, 10000, 255, {});
    ASSERT_TRUE(watch.waitFor(0, kStepLimitMs)) << "the fade's start; the server holds " << watch.last();
    for (const int alpha : riseSteps()) {
        popup->timerTick();
        ASSERT_TRUE(watch.waitFor(alpha, kStepLimitMs))
            << "rising to " << alpha << "; the server holds " << watch.last();
    }
    ASSERT_EQ(popup->timerProc(), NotifyProc::TimeOut);
    popup->timerTick();
    ASSERT_EQ(popup->timerProc(), NotifyProc::Hide);
    for (const int alpha : fallSteps()) {
        popup->timerTick();
        ASSERT_TRUE(watch.waitFor(alpha, kStepLimitMs))
            << "falling to " << alpha << "; the server holds " << watch.last();
    }
    popup->timerTick();
    EXPECT_TRUE(popup->isClosed());
}

} // namespace
} // namespace qv::guardian
