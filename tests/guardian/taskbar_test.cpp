// Where the desktop's panel lies, and where popups go beside it.
#include "guardian/taskbar.h"

#include <gtest/gtest.h>

namespace qv::guardian {
namespace {

// Every panel case uses this 1024x768 screen at the origin.
const QRect kScreen(0, 0, 1024, 768);

// The screen holds the full and the available rectangles. The panel is what lies outside the
// available rectangle, and it is nullopt when the two are equal.
struct PanelCase {
    const char* name;
    ScreenGeometry screen;
    std::optional<WindowRect> panel;
};

class TaskbarRectTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(TaskbarRectTest, ThePanelIsTheStripTheScreenDoesNotMakeAvailable) {
    EXPECT_EQ(taskbarRect(GetParam().screen), GetParam().panel);
}

// WindowRect holds left, top, right and bottom. In the bottom case, available 0,0,1024,728 gives a
// panel of 0,728,1024,768. In thickest_of_two, the left strip (60) wins over the bottom strip
// (40). On a screen at 1920,100, the panel comes out relative to that screen's origin.
INSTANTIATE_TEST_SUITE_P(
    Panels, TaskbarRectTest,
    ::testing::Values(PanelCase{"none", {kScreen, kScreen}, std::nullopt},
                      PanelCase{"bottom", {kScreen, QRect(0, 0, 1024, 728)}, WindowRect{0, 728, 1024, 768}},
                      PanelCase{"top", {kScreen, QRect(0, 30, 1024, 738)}, WindowRect{0, 0, 1024, 30}},
                      PanelCase{"left", {kScreen, QRect(50, 0, 974, 768)}, WindowRect{0, 0, 50, 768}},
                      PanelCase{"right", {kScreen, QRect(0, 0, 964, 768)}, WindowRect{964, 0, 1024, 768}},
                      PanelCase{
                          "thickest_of_two", {kScreen, QRect(60, 0, 964, 728)}, WindowRect{0, 0, 60, 768}},
                      PanelCase{"second_screen",
                                {QRect(1920, 100, 1024, 768), QRect(1920, 100, 1024, 728)},
                                WindowRect{0, 728, 1024, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    std::optional<WindowRect> panel;
    TaskbarPlacement placement;
};

class TaskbarPlacementTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TaskbarPlacementTest, ThePanelsRectangleGivesItsEdgeAndThickness) {
    EXPECT_EQ(taskbarPlacement(GetParam().panel), GetParam().placement);
}

// Thickness is the extent across the edge: 768-728 gives 40, and the overhang 726..770 gives 44. A
// strip 30 high at the top-left counts as no edge at 600 wide, but as a left panel 599 thick at
// 599 wide. A panel that is not found counts as a bottom panel 0 thick.
INSTANTIATE_TEST_SUITE_P(
    Edges, TaskbarPlacementTest,
    ::testing::Values(EdgeCase{"bottom", WindowRect{0, 728, 1024, 768}, {TaskbarEdge::Bottom, 40}},
                      EdgeCase{
                          "bottom_overhanging", WindowRect{-2, 726, 1026, 770}, {TaskbarEdge::Bottom, 44}},
                      EdgeCase{"right", WindowRect{964, 0, 1024, 768}, {TaskbarEdge::Right, 60}},
                      EdgeCase{"left", WindowRect{0, 0, 50, 768}, {TaskbarEdge::Left, 50}},
                      EdgeCase{"top", WindowRect{0, 0, 1024, 30}, {TaskbarEdge::Top, 30}},
                      EdgeCase{"top_overhanging", WindowRect{-2, -2, 1026, 32}, {TaskbarEdge::Top, 34}},
                      EdgeCase{"top_left_600_wide", WindowRect{0, 0, 600, 30}, {TaskbarEdge::None, 0}},
                      EdgeCase{"top_left_narrow_screen", WindowRect{0, 0, 599, 30}, {TaskbarEdge::Left, 599}},
                      EdgeCase{"floating", WindowRect{10, 10, 500, 40}, {TaskbarEdge::None, 0}},
                      EdgeCase{"not_found", std::nullopt, {TaskbarEdge::Bottom, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnchorCase {
    const char* name;
    TaskbarPlacement placement;
    int n;
    QPoint anchor;
};

class PopupAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(PopupAnchorTest, EachFurtherPopupSitsOneHeightFurtherFromThePanelsCorner) {
    const AnchorCase& c = GetParam();
    // With the 237 and 248 passed in, a bottom panel 40 thick gives x = 1024-237 = 787 and y =
    // 768-40 = 728, and the second popup's y is 728-248 = 480. A right panel gives x = 1024-60-237
    // = 727 and y = 248·n. A top panel gives y = 30+248·n.
    EXPECT_EQ(popupAnchor(c.placement, 1024, 768, 237, 248, c.n), c.anchor);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, PopupAnchorTest,
    ::testing::Values(AnchorCase{"bottom_first", {TaskbarEdge::Bottom, 40}, 1, {787, 728}},
                      AnchorCase{"bottom_second", {TaskbarEdge::Bottom, 40}, 2, {787, 480}},
                      AnchorCase{"right_first", {TaskbarEdge::Right, 60}, 1, {727, 248}},
                      AnchorCase{"right_second", {TaskbarEdge::Right, 60}, 2, {727, 496}},
                      AnchorCase{"left_first", {TaskbarEdge::Left, 50}, 1, {50, 768}},
                      AnchorCase{"left_second", {TaskbarEdge::Left, 50}, 2, {50, 520}},
                      AnchorCase{"top_first", {TaskbarEdge::Top, 30}, 1, {787, 278}},
                      AnchorCase{"top_second", {TaskbarEdge::Top, 30}, 2, {787, 526}},
                      AnchorCase{"none", {TaskbarEdge::None, 0}, 3, {0, 0}},
                      AnchorCase{"not_found", {TaskbarEdge::Bottom, 0}, 1, {787, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::guardian
