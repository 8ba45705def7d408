/*
 * Drives a popup through its show, stay and hide phases. FormNotify places the popup at its
 * starting geometry beside the panel, records its final place, size and opacity in the popup's
 * props, and starts the 10 ms show timer. Each tick runs the step of the chosen mode, which moves
 * props.mValue by 10 and redraws. When growth passes its full mark, endGrowth swaps in the
 * time-out timer, and the end of the time-out starts the hide timer. The hide steps count mValue
 * down until the popup closes.
 */
#include "guardian/mdl_form_notify.h"

#include "guardian/form2.h"
#include "platform/desktop/window_opacity.h"

#include <cmath>
#include <optional>

namespace qv::guardian {
namespace {

constexpr int kStepMs = 10;
constexpr int kStep = 10;
constexpr qint32 kOpaque = 255;
constexpr qint32 kFullSize = 100;

// To the nearest whole number, halves to the even neighbour.
int nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Maps 0..255 onto 0.0..1.0, so alpha 128 gives about 0.502.
void setOpacity(Form2& popup, qint32 alpha) {
    setWindowOpacityNow(popup, alpha / double(kOpaque));
}

// On top of the other topmost windows, shown without taking the focus.
void place(Form2& popup, int left, int top, int width, int height) {
    popup.setGeometry(left, top, width, height);
    popup.show();
    popup.raise();
}

// The end of the show phase: the popup stays for its time-out, or for good.
void endGrowth(Form2& popup) {
    popup.KillTimer();
    // KillTimer runs first, so a time-out of 0 leaves no timer at all, and the popup stays at full
    // size.
    if (popup.props().TimeOut != 0) {
        popup.SetTimer(popup.props().TimeOut, NotifyProc::TimeOut);
    }
}

void closePopup(Form2& popup) {
    popup.KillTimer();
    popup.close();
}

// The next value of a step: the clamped value, or nothing when the popup
// closes instead.
std::optional<qint32> nextValue(Form2& popup, bool grow, qint32 full, bool closeAtZero) {
    // Example, a slide of height 45: growth goes 10, 20, 30, 40, then 50 passes 45, is clamped to
    // 45 and starts the time-out. Hiding goes 35, 25, 15, 5, and then -5 closes the popup.
    qint32 v = popup.props().mValue + (grow ? kStep : -kStep);
    // Exactly reaching full does not end growth; only the step past it does, so a fade to alpha
    // 200 holds 200 for one extra tick.
    if (grow && v > full) {
        endGrowth(popup);
        v = full;
    } else if (!grow && (v < 0 || (closeAtZero && v == 0))) {
        closePopup(popup);
        return std::nullopt;
    }
    popup.props().mValue = v;
    return v;
}

void runStep(Form2& popup, bool grow) {
    // An unknown show mode moves nothing, so each of its ticks has no effect.
    switch (popup.props().mShowMode) {
    case NotifySlide:
        NotifySlideStep(popup, grow);
        break;
    case NotifyZoom:
        NotifyZoomStep(popup, grow);
        break;
    case NotifyFade:
        NotifyFadeStep(popup, grow);
        break;
    default:
        break;
    }
}

} // namespace

bool IsWin2000OrLater() {
    return true;
}

void FormNotify(Form2& popup, qint32 showMode, qint32 timeOut, qint32 alpha, const QString& sound,
                const ScreenGeometry& screen) {
    if (!IsWin2000OrLater()) {
        alpha = kOpaque;
        if (showMode == NotifyFade) {
            showMode = NotifySlide;
        }
    }
    const QPoint origin = screen.geometry.topLeft();
    const int SW = screen.geometry.width();
    const int SH = screen.geometry.height();
    // n includes this popup, so each new popup stacks one popup height further from the panel's
    // corner.
    const int n = Form2::openCount();
    const TaskbarPlacement taskbar = taskbarPlacement(taskbarRect(screen));
    const int w = popup.width();
    const int h = popup.height();
    // The anchor is relative to the screen; adding origin moves it onto the screen's place on the
    // desktop.
    const QPoint anchor = popupAnchor(taskbar, SW, SH, w, h, n) + origin;
    int X = anchor.x();
    int Y = anchor.y();

    NotifyProps& props = popup.props();
    props.mAlpha = alpha;
    props.mShowMode = showMode;
    switch (showMode) {
    case NotifySlide:
        // The slide starts with no size; mTop keeps the final bottom edge, and the steps grow the
        // popup upward from there.
        place(popup, origin.x(), origin.y() + SH, 0, 0);
        break;
    case NotifyZoom:
        // Zoom works around the final centre: w 200 at anchor x 100 gives X 200, and h 80 at Y 500
        // gives Y 460.
        X = nearest(X + w / 2.0);
        Y = nearest(Y - h + h / 2.0);
        place(popup, X, Y, 0, 0);
        break;
    case NotifyFade:
        // The fade is placed at full size straight away, with its top at the bottom edge minus the
        // height, and starts fully transparent; mAlpha keeps the target opacity.
        Y -= h;
        place(popup, X, Y, w, h);
        alpha = 0;
        break;
    default:
        break;
    }
    if (alpha < kOpaque) {
        setOpacity(popup, alpha);
    }
    props.mTop = Y;
    props.mLeft = X;
    props.mWidth = w;
    props.mHeight = h;
    props.TimeOut = timeOut;
    // Every phase counts from mValue; hiding starts from wherever growth clamped it.
    props.mValue = 0;
    popup.SetTimer(kStepMs, NotifyProc::Show);
    // The guardian asks for no sound, and the layer has no sound service to play one.
    Q_UNUSED(sound);
}

void NotifyFadeStep(Form2& popup, bool grow) {
    if (const auto v = nextValue(popup, grow, popup.props().mAlpha, false)) {
        setOpacity(popup, *v);
    }
}

void NotifyZoomStep(Form2& popup, bool grow) {
    if (const auto v = nextValue(popup, grow, kFullSize, false)) {
        const NotifyProps& props = popup.props();
        // Example: a 200 x 80 popup at value 50 becomes 100 x 40, centred on (mLeft, mTop).
        const int width = nearest(props.mWidth * *v / 100.0);
        const int height = nearest(props.mHeight * *v / 100.0);
        popup.setGeometry(nearest(props.mLeft - width / 2.0), nearest(props.mTop - height / 2.0), width,
                          height);
        popup.repaint();
    }
}

void NotifySlideStep(Form2& popup, bool grow) {
    if (const auto v = nextValue(popup, grow, popup.props().mHeight, true)) {
        const NotifyProps& props = popup.props();
        // The bottom edge stays at mTop while the height grows, so the popup rises upward.
        popup.setGeometry(props.mLeft, props.mTop - *v, props.mWidth, *v);
        popup.repaint();
    }
}

void NotifyShowTimerProc(Form2& popup) {
    runStep(popup, true);
}

void NotifyTimeOutProc(Form2& popup) {
    // The stay timer is replaced by the 10 ms hide timer.
    popup.KillTimer();
    popup.SetTimer(kStepMs, NotifyProc::Hide);
}

void NotifyHideTimerProc(Form2& popup) {
    runStep(popup, false);
}

} // namespace qv::guardian
