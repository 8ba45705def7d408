// The busy bar's layout, its two properties and the sweep.
#include "scan/vista_progress_scan.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// 508 pixels: W = 7620 twips, the bar's design width.
constexpr int kWidthPixels = 508;
// At 15 twips per pixel, the ratio used throughout, 508 pixels give W = 7620 twips.
constexpr double kW = 7620;

class VistaProgressScanTest : public ::testing::Test {
protected:
    // 17 pixels is the fixed 255-twip height, so this resize changes only the width.
    VistaProgressScanTest() {
        bar.resize(kWidthPixels, 17);
        bar.show();
    }

    // Runs the timer handler directly, so a test sets the exact number of animation steps.
    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            bar.TmrAnimate_Timer();
        }
    }

    VistaProgressScan bar;
};

// A new bar's 200 ms timer is running; the first tick with Enable false stops it, shows the right
// track end and composes no picture.
TEST_F(VistaProgressScanTest, AnIdleBarShowsTheTrackAfterItsFirstTick) {
    EXPECT_FALSE(bar.Enable());
    EXPECT_FALSE(bar.Pause());
    EXPECT_TRUE(bar.TmrAnimate().isActive());
    EXPECT_EQ(bar.TmrAnimate().interval(), 200);
    tick(1);
    EXPECT_FALSE(bar.TmrAnimate().isActive());
    EXPECT_TRUE(bar.ImgBarBackRight().visible);
    EXPECT_TRUE(bar.ImgBase().picture.isNull());
}

// For a laid-out width W in twips the expected values are mid W - 575, right end at W - 335, base
// W - 20 and surface W / 2; e.g. 100 pixels, W = 1500, gives 925, 1165, 1480 and 750.
struct WidthCase {
    int askedPixels;
    int widthPixels;
    double mid;
    double rightLeft;
    double base;
    double surface;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.askedPixels << " pixels asked";
}

class ScanBarWidthTest : public VistaProgressScanTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ScanBarWidthTest, ResizeLaysTheTrackOutAndKeepsTheMinimumWidth) {
    const WidthCase c = GetParam();
    // Below the minimum, 26 pixels asked come back as 44.
    bar.resize(c.askedPixels, 17);
    EXPECT_EQ(bar.width(), c.widthPixels);
    EXPECT_EQ(bar.ImgBarBackMid().width, c.mid);
    EXPECT_EQ(bar.ImgBarBackRight().left, c.rightLeft);
    EXPECT_EQ(bar.ImgBase().width, c.base);
    EXPECT_EQ(bar.picTemp().width(), c.surface);
}

// 400 twips (26 pixels): laid out for 650, on the 44 pixels that hold it.
INSTANTIATE_TEST_SUITE_P(Widths, ScanBarWidthTest,
                         ::testing::Values(WidthCase{508, 508, 7045, 7285, 7600, 3810},
                                           WidthCase{100, 100, 925, 1165, 1480, 750},
                                           WidthCase{26, 44, 75, 315, 630, 325}));

// Integer division: 33 pixels are asked for and 17 are kept.
TEST_F(VistaProgressScanTest, KeepsItsHeightWhateverTheHostAsks) {
    bar.resize(kWidthPixels, 500 / 15);
    EXPECT_EQ(bar.height(), 255 / 15);
}

// After InitProperties on a fresh 10-pixel control, ImgBase gets all 350 twips and the surface
// half, 175.
TEST_F(VistaProgressScanTest, ANewControlNarrowerThanTheMinimumIsWidened) {
    VistaProgressScan narrow;
    narrow.resize(10, 17);
    narrow.InitProperties();
    EXPECT_GE(narrow.width() * 15, 350);
    EXPECT_EQ(narrow.ImgBase().width, 350);
    EXPECT_EQ(narrow.picTemp().width(), 175);
}

// The first tick hides the right end, drops the interval to 1 ms and steps 20; while moving, the
// base is W - 50 and ImgBackRight sits 15 past it.
TEST_F(VistaProgressScanTest, TheReflectionSweepsBy20AndRestsAfterPassingTheEnd) {
    bar.setEnable(true);
    EXPECT_EQ(bar.ImgCrystal().left, -2000);
    tick(1);
    EXPECT_FALSE(bar.ImgBarBackRight().visible);
    EXPECT_EQ(bar.TmrAnimate().interval(), 1);
    EXPECT_EQ(bar.ImgCrystal().left, -1980);
    EXPECT_EQ(bar.ImgBase().width, kW - 50);
    EXPECT_EQ(bar.ImgBackRight().left, kW - 50 + 15);
    EXPECT_EQ(bar.ImgBackRight().top, 10);
    // From -2000 by 20: 481 ticks reach 7620 exactly, the 482nd passes it.
    tick(480);
    EXPECT_EQ(bar.ImgCrystal().left, kW);
    EXPECT_EQ(bar.TmrAnimate().interval(), 1);
    // Passing W restarts the reflection at -1800, not -2000, with a 500 ms rest; the tick after
    // that resumes 1 ms steps.
    tick(1);
    EXPECT_EQ(bar.ImgCrystal().left, -1800);
    EXPECT_EQ(bar.TmrAnimate().interval(), 500);
    tick(1);
    EXPECT_EQ(bar.ImgCrystal().left, -1780);
    EXPECT_EQ(bar.TmrAnimate().interval(), 1);
    EXPECT_EQ(bar.ImgBase().picture, bar.picTemp().frame());
}

// Re-enabling mid-sweep puts the reflection back at -2000 with the timer still running.
TEST_F(VistaProgressScanTest, EnablingTwiceRestartsTheReflection) {
    bar.setEnable(true);
    tick(5);
    bar.setEnable(true);
    EXPECT_EQ(bar.ImgCrystal().left, -2000);
    EXPECT_TRUE(bar.TmrAnimate().isActive());
}

// 482 ticks (1 + 480 + 1) land in the rest; disabling draws the still frame at once, and only the
// next tick shows the right end and stops the timer.
TEST_F(VistaProgressScanTest, DisablingDuringTheRestDrawsTheStillBarAtOnceAndTheTrackEndComesBackAtTheTick) {
    bar.setEnable(true);
    tick(482);
    ASSERT_EQ(bar.TmrAnimate().interval(), 500);
    const QImage moving = bar.ImgBase().picture;
    bar.setEnable(false);
    EXPECT_EQ(bar.ImgCrystal().left, -2000);
    EXPECT_TRUE(bar.TmrAnimate().isActive());
    EXPECT_FALSE(bar.ImgBarBackRight().visible);
    const QImage still = bar.ImgBase().picture;
    EXPECT_EQ(still, bar.picTemp().frame());
    tick(1);
    EXPECT_TRUE(bar.ImgBarBackRight().visible);
    EXPECT_FALSE(bar.TmrAnimate().isActive());
    EXPECT_EQ(bar.ImgBase().picture, still);
    (void)moving;
}

// 200 ticks put the reflection at -2000 + 4000 = 2000 twips, inside the bar, so the lit frame
// differs from the still one.
TEST_F(VistaProgressScanTest, TheReflectionLightsTheFrameWhereItPasses) {
    bar.setEnable(true);
    tick(200);
    const QImage lit = bar.ImgBase().picture;
    bar.setEnable(false);
    const QImage still = bar.ImgBase().picture;
    EXPECT_NE(lit, still);
}

TEST_F(VistaProgressScanTest, PauseFreezesTheBarAndResumesWhereItWas) {
    bar.setEnable(true);
    tick(10);
    bar.setPause(true);
    EXPECT_FALSE(bar.TmrAnimate().isActive());
    const double where = bar.ImgCrystal().left;
    bar.setPause(false);
    EXPECT_TRUE(bar.TmrAnimate().isActive());
    EXPECT_EQ(bar.ImgCrystal().left, where);
}

// Unpausing restarts the timer even when the bar is disabled; the next tick stops it again.
TEST_F(VistaProgressScanTest, UnpausingADisabledBarRunsOneTickThatStopsIt) {
    tick(1);
    bar.setPause(false);
    EXPECT_TRUE(bar.TmrAnimate().isActive());
    tick(1);
    EXPECT_FALSE(bar.TmrAnimate().isActive());
}

// Enable alone is written, true as -1; reading it raises no PropertyChanged and skips a write's
// reset, so the base stays W - 20 and the interval 200.
TEST_F(VistaProgressScanTest, SavedEnableComesBackWithoutTheEffectsOfAWriteAndMovesAtTheFirstTick) {
    bar.setEnable(true);
    PropertyBag bag;
    bar.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), QStringList({"Enable"}));
    EXPECT_EQ(bag.ReadProperty("Enable", 0).toInt(), -1);

    VistaProgressScan loaded;
    loaded.resize(kWidthPixels, 17);
    loaded.show();
    int writes = 0;
    QObject::connect(&loaded, &VistaProgressScan::PropertyChanged, [&] { ++writes; });
    loaded.ReadProperties(bag);
    EXPECT_TRUE(loaded.Enable());
    EXPECT_FALSE(loaded.Pause());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(loaded.ImgBase().width, kW - 20);
    EXPECT_EQ(loaded.TmrAnimate().interval(), 200);
    // Only the real timer can change the interval now; the wait is bounded by 10000.
    ASSERT_TRUE(test::waitUntil([&] { return loaded.TmrAnimate().interval() != 200; }, 10000));
    EXPECT_FALSE(loaded.ImgBarBackRight().visible);
}

TEST_F(VistaProgressScanTest, TheEndOfTheProgramStopsTheSweep) {
    bar.setEnable(true);
    ScriptedDesktop desktop;
    desktop.EndProgram();
    EXPECT_FALSE(bar.TmrAnimate().isActive());
}

// Only -1 reads as true: Enable stored as 1 comes back false.
TEST_F(VistaProgressScanTest, OnlyMinusOneCountsAsTrue) {
    PropertyBag bag;
    bag.WriteProperty("Enable", 1, 0);
    bag.WriteProperty("Pause", -1, 0);
    bar.ReadProperties(bag);
    EXPECT_FALSE(bar.Enable());
    EXPECT_TRUE(bar.Pause());
}

} // namespace
} // namespace qv
