/*
 * Finds the panel as the thickest strip between the screen's whole geometry and its available
 * geometry. It then classifies the panel by edge and thickness, and from that gives the corner
 * point where a popup of a given size ends up, stacked by the number of open popups.
 */
#include "guardian/taskbar.h"

#include <QGuiApplication>
#include <QScreen>
#include <array>

namespace qv::guardian {
namespace {

// Below this right edge a panel in the top-left corner stands on the left edge;
// above it, on the top edge.
constexpr int kTopOrLeftRight = 600;

} // namespace

ScreenGeometry primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen both rectangles are empty, so no strip has any thickness and popups
    // anchor as if on a bottom panel of no thickness.
    if (screen == nullptr) {
        return {};
    }
    return {screen->geometry(), screen->availableGeometry()};
}

std::optional<WindowRect> taskbarRect(const ScreenGeometry& screen) {
    const int SW = screen.geometry.width();
    const int SH = screen.geometry.height();
    // Shifting the available geometry into screen coordinates makes the strip sizes independent of
    // where the screen sits.
    const QRect free = screen.available.translated(-screen.geometry.topLeft());
    const int freeRight = free.x() + free.width();
    const int freeBottom = free.y() + free.height();
    struct Strip {
        int thickness;
        WindowRect rect;
    };
    // On ties, the strict greater-than keeps the earlier strip: bottom, then top, left, right.
    // Example: 1920x1080 with 40 px taken at the bottom gives {0, 1040, 1920, 1080}.
    const std::array<Strip, 4> strips{{
        {SH - freeBottom, {0, freeBottom, SW, SH}},
        {free.y(), {0, 0, SW, free.y()}},
        {free.x(), {0, 0, free.x(), SH}},
        {SW - freeRight, {freeRight, 0, SW, SH}},
    }};
    const Strip* thickest = nullptr;
    for (const Strip& strip : strips) {
        if (strip.thickness > 0 && (thickest == nullptr || strip.thickness > thickest->thickness)) {
            thickest = &strip;
        }
    }
    if (thickest == nullptr) {
        return std::nullopt;
    }
    return thickest->rect;
}

TaskbarPlacement taskbarPlacement(const std::optional<WindowRect>& taskbar) {
    if (!taskbar) {
        return {TaskbarEdge::Bottom, 0};
    }
    const auto [L, T, R, B] = *taskbar;
    if (L <= 0 && T > 0) {
        return {TaskbarEdge::Bottom, B - T};
    }
    if (L > 0 && T <= 0) {
        return {TaskbarEdge::Right, R - L};
    }
    // A right edge of exactly 600 matches neither test, so it yields None and the anchor (0, 0).
    if (L <= 0 && T <= 0 && R < kTopOrLeftRight) {
        return {TaskbarEdge::Left, R};
    }
    if (L <= 0 && T <= 0 && R > kTopOrLeftRight) {
        return {TaskbarEdge::Top, B - T};
    }
    return {TaskbarEdge::None, 0};
}

QPoint popupAnchor(const TaskbarPlacement& taskbar, int SW, int SH, int w, int h, int n) {
    const int tb = taskbar.thickness;
    switch (taskbar.edge) {
    case TaskbarEdge::Bottom:
        // Example: 1920x1080, a 40 px panel, a 300x100 popup and n 2 give (1620, 940).
        return {SW - w, SH - tb - (n - 1) * h};
    case TaskbarEdge::Right:
        return {SW - w - tb, n * h};
    case TaskbarEdge::Left:
        return {tb, SH - (n - 1) * h};
    case TaskbarEdge::Top:
        return {SW - w, tb + n * h};
    case TaskbarEdge::None:
        break;
    }
    return {0, 0};
}

} // namespace qv::guardian
