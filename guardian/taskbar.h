#pragma once
// Where the desktop's panel (the taskbar) lies, and where a popup goes beside
// it. The panel is the strip between the screen's geometry and its available
// geometry; with panels on several edges, the thickest counts.
#include <QPoint>
#include <QRect>
#include <optional>

namespace qv::guardian {

// The screen as the popups see it. The real one comes from the primary screen;
// tests hand in their own.
struct ScreenGeometry {
    QRect geometry;
    QRect available;
};

ScreenGeometry primaryScreenGeometry();

// A rectangle as the window system gives one: right and bottom lie just past
// the last pixel. Coordinates are relative to the screen's top-left corner.
struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The panel's rectangle, or nothing when the whole screen is available.
std::optional<WindowRect> taskbarRect(const ScreenGeometry& screen);

enum class TaskbarEdge { Bottom, Right, Left, Top, None };

struct TaskbarPlacement {
    TaskbarEdge edge = TaskbarEdge::Bottom;
    int thickness = 0;
    friend bool operator==(const TaskbarPlacement&, const TaskbarPlacement&) = default;
};

// The panel's edge and thickness from its rectangle; no panel counts as a
// bottom panel of no thickness.
TaskbarPlacement taskbarPlacement(const std::optional<WindowRect>& taskbar);

// The left and bottom edge of the final place of a popup of w x h pixels on a
// screen of SW x SH pixels, when n popups are open (this one included): each
// further popup sits one popup height further from the panel's corner.
QPoint popupAnchor(const TaskbarPlacement& taskbar, int SW, int SH, int w, int h, int n);

} // namespace qv::guardian
