// The progress bar's layout, value rules and animation.
#include "components/vista_progress.h"
#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// 360 pixels: W = 5400 twips.
constexpr int kWidthPixels = 360;
constexpr double kW = 5400;

class VistaProgressTest : public ::testing::Test {
protected:
    // 15 pixels matches the fixed 230-twip height under integer division.
    VistaProgressTest() {
        bar.resize(kWidthPixels, 15);
        bar.show();
    }

    VistaProgress bar;
};

// Defaults are Max 100 and Value 0 with the timer at 1 ms; a tick at Value 0 stops it and composes
// no picture.
TEST_F(VistaProgressTest, StartsAtZeroOfHundredAndItsFirstTickStopsTheTimer) {
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_TRUE(bar.tmrAnimate().isActive());
    EXPECT_EQ(bar.tmrAnimate().interval(), 1);
    bar.tmrAnimate_Timer();
    EXPECT_FALSE(bar.tmrAnimate().isActive());
    EXPECT_TRUE(bar.ImgBase().picture.isNull());
}

// 33 pixels are asked for; 230 / 15 truncates to the 15 kept.
TEST_F(VistaProgressTest, KeepsItsHeightWhateverTheHostAsks) {
    bar.resize(kWidthPixels, 500 / 15);
    EXPECT_EQ(bar.height(), 230 / 15);
}

// Track back and right end both sit at W - 15: 5385 at 360 pixels, 2985 at 200.
TEST_F(VistaProgressTest, ResizeStretchesTheTrackToTheWidth) {
    EXPECT_EQ(bar.ImgBack().width, kW - 15);
    EXPECT_EQ(bar.ImgBackRight().left, kW - 15);
    bar.resize(200, 15);
    EXPECT_EQ(bar.ImgBack().width, 3000 - 15);
    EXPECT_EQ(bar.ImgBackRight().left, 3000 - 15);
}

// Expected state after a write: the surface is W × value / Max (54 per unit here), the base 15
// less, and readBack is Value clamped to Max.
struct ValueCase {
    int value;
    int readBack;
    bool animating;
    double baseWidth;    // as laid out by the write
    double surfaceWidth; // as laid out by the write
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << "value " << c.value;
}

class ValueRulesTest : public VistaProgressTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueRulesTest, WritingValueLaysOutAndStartsOrStopsTheSweep) {
    const ValueCase c = GetParam();
    bar.setValue(50);
    // Writing 50 and ticking once leaves the bar drawn and the sweep running before the tested
    // write.
    bar.tmrAnimate_Timer();
    bar.setValue(c.value);
    EXPECT_EQ(bar.ImgBase().width, c.baseWidth);
    EXPECT_EQ(bar.picTemp().width(), c.surfaceWidth);
    EXPECT_EQ(bar.tmrAnimate().isActive(), c.animating);
    EXPECT_EQ(bar.ImgBase().visible, c.value != 0);
    EXPECT_EQ(bar.Value(), c.readBack);
}

// Value 0 leaves the bar's width as it was (a negative width is skipped).
INSTANTIATE_TEST_SUITE_P(Values, ValueRulesTest,
                         ::testing::Values(ValueCase{0, 0, false, kW / 2 - 15, 0},
                                           ValueCase{1, 1, false, 54 - 15, 54},
                                           ValueCase{2, 2, true, 108 - 15, 108},
                                           ValueCase{100, 100, true, kW - 15, kW},
                                           ValueCase{150, 100, true, kW * 1.5 - 15, kW * 1.5}));

// Reading Value lays out again: a write of 150 sizes the surface to 1.5 W, and the following read
// returns 100 and resizes it to W.
TEST_F(VistaProgressTest, AboveMaxTheBarIsLaidOutForMaxAtTheNextRead) {
    bar.setValue(150);
    EXPECT_EQ(bar.picTemp().width(), kW * 1.5);
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_EQ(bar.picTemp().width(), kW);
    EXPECT_EQ(bar.ImgBase().width, kW - 15);
}

// The sweep stops where Value is exactly one hundredth of Max: 2 of 200 here, like 1 of 100 in the
// table, while 1 of 200 still runs.
TEST_F(VistaProgressTest, OneHundredthOfMaxStopsTheSweepAndTwoStartsIt) {
    bar.setMax(200);
    bar.setValue(2);
    EXPECT_FALSE(bar.tmrAnimate().isActive());
    bar.setValue(1);
    EXPECT_TRUE(bar.tmrAnimate().isActive());
}

// setMax lays out again (50 of 200 gives W / 4 = 1350) but never starts or stops the timer; each
// write emits its key in order.
TEST_F(VistaProgressTest, WritingMaxLaysOutWithoutTouchingTheSweep) {
    QStringList changed;
    QObject::connect(&bar, &VistaProgress::PropertyChanged, [&](const QString& key) { changed << key; });
    bar.setValue(50);
    bar.setMax(200);
    EXPECT_EQ(bar.picTemp().width(), kW / 4);
    EXPECT_TRUE(bar.tmrAnimate().isActive());
    bar.setValue(0);
    bar.setMax(100);
    EXPECT_FALSE(bar.tmrAnimate().isActive());
    EXPECT_EQ(changed, QStringList({"Value", "Max", "Value", "Max"}));
}

// With Max 0 the layout is skipped, so the surface keeps W / 2 from Value 50.
TEST_F(VistaProgressTest, AMaxOfZeroSkipsTheLayout) {
    bar.setValue(50);
    bar.setMax(0);
    EXPECT_EQ(bar.picTemp().width(), kW / 2);
    EXPECT_EQ(bar.Max(), 0);
}

// Value 100 parks the reflection at 600, and each tick moves it 75.
TEST_F(VistaProgressTest, TheReflectionSweepsBy75AndRestsHalfASecondAfterPassingTheEnd) {
    bar.setValue(100);
    EXPECT_EQ(bar.ImgCrystal().left, 600);
    bar.tmrAnimate_Timer();
    EXPECT_EQ(bar.ImgCrystal().left, 675);
    EXPECT_EQ(bar.tmrAnimate().interval(), 1);
    // 600 + 75 * 64 = 5400 is not past W; the 65th tick is.
    for (int tick = 2; tick <= 64; ++tick) {
        bar.tmrAnimate_Timer();
    }
    EXPECT_EQ(bar.ImgCrystal().left, 5400);
    EXPECT_EQ(bar.tmrAnimate().interval(), 1);
    // The 65th tick jumps to -3330 with a 500 ms rest; the next one resumes 75-twip steps at 1 ms.
    bar.tmrAnimate_Timer();
    EXPECT_EQ(bar.ImgCrystal().left, -3 * 1110);
    EXPECT_EQ(bar.tmrAnimate().interval(), 500);
    bar.tmrAnimate_Timer();
    EXPECT_EQ(bar.ImgCrystal().left, -3 * 1110 + 75);
    EXPECT_EQ(bar.tmrAnimate().interval(), 1);
}

TEST_F(VistaProgressTest, EachTickHandsTheComposedFrameToTheVisibleBar) {
    bar.setValue(50);
    bar.tmrAnimate_Timer();
    EXPECT_TRUE(bar.ImgBase().visible);
    EXPECT_EQ(bar.ImgBase().picture, bar.picTemp().frame());
    // Value 50 gives 2700 twips, 180 pixels wide; pixel (60, 8) lies within the body.
    EXPECT_EQ(bar.ImgBase().picture.width(), 2700 / 15);
    // The bar is drawn: the frame is not plain white where the body lies.
    EXPECT_NE(bar.ImgBase().picture.pixelColor(60, 8), QColor(Qt::white));
    // Writing 0 hides ImgBase at once; the next nonzero write plus a tick shows it again.
    bar.setValue(0);
    EXPECT_FALSE(bar.ImgBase().visible);
    bar.setValue(50);
    bar.tmrAnimate_Timer();
    EXPECT_TRUE(bar.ImgBase().visible);
}

TEST_F(VistaProgressTest, AZeroValueStopsTheTimerAtItsNextTick) {
    bar.setValue(50);
    bar.setValue(0);
    // Restarting the timer by hand shows that the tick itself checks Value and stops at 0.
    bar.tmrAnimate().start();
    bar.tmrAnimate_Timer();
    EXPECT_FALSE(bar.tmrAnimate().isActive());
}

// Ending the program through ScriptedDesktop stops the running timer.
TEST_F(VistaProgressTest, TheEndOfTheProgramStopsTheSweep) {
    bar.setValue(50);
    ScriptedDesktop desktop;
    desktop.EndProgram();
    EXPECT_FALSE(bar.tmrAnimate().isActive());
}

TEST_F(VistaProgressTest, PersistsOnlyWhatDiffersFromTheDefaults) {
    PropertyBag bag;
    bar.WriteProperties(bag);
    // At the defaults nothing is written.
    EXPECT_TRUE(bag.keys().isEmpty());
    bar.setMax(200);
    bar.setValue(20);
    bar.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), QStringList({"Max", "Value"}));

    VistaProgress loaded;
    loaded.resize(kWidthPixels, 15);
    loaded.show();
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Max(), 200);
    EXPECT_EQ(loaded.Value(), 20);
    // The loaded bar lays out from the values it read: 20 of 200 is W / 10 = 540.
    EXPECT_EQ(loaded.picTemp().width(), kW / 10);
}

} // namespace
} // namespace qv
