// The notification popup on the offscreen platform: its place beside the
// panel, the stacking of open popups, the show, time-out and hide phases
// step by step (each step is one tick of the popup's 10 ms timer), and its
// message's lines.
#include "guardian/form2.h"
#include "guardian/mdl_form_notify.h"
#include "tests/support/ink_lines.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <cmath>

namespace qv::guardian {
namespace {

const QRect kScreen(0, 0, 1024, 768);
const ScreenGeometry kBottomPanel{kScreen, QRect(0, 0, 1024, 728)};

int opacity(const Form2& popup) {
    return int(std::lround(popup.windowOpacity() * 255));
}

// Lets closed popups go, so that no popup of one test is open in the next.
void deleteClosedPopups() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormNotifyTest : public ::testing::Test {
protected:
    ~FormNotifyTest() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<Form2*>(window) != nullptr) {
                delete window;
            }
        }
    }

    // A new popup; it deletes itself when it closes.
    QPointer<Form2> newPopup() { return QPointer<Form2>(new Form2); }

    // Ticks the popup's timer while it runs `proc`; returns the ticks.
    static int tickWhile(Form2& popup, NotifyProc proc) {
        int ticks = 0;
        while (popup.timerProc() == proc && ticks < 1000) {
            popup.timerTick();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(FormNotifyTest, AFadeTakes26StepsInStaysForItsTimeOutAndTakes26StepsOut) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifyFade, 10000, 255, {}, kBottomPanel);

    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry(), QRect(787, 480, 237, 248));
    EXPECT_EQ(opacity(*popup), 0);
    EXPECT_EQ(popup->timerProc(), NotifyProc::Show);
    EXPECT_EQ(popup->timerInterval(), 10);

    for (int step = 1; step <= 25; ++step) {
        popup->timerTick();
        ASSERT_EQ(opacity(*popup), 10 * step) << "step " << step;
        ASSERT_EQ(popup->timerProc(), NotifyProc::Show);
    }
    popup->timerTick();
    EXPECT_EQ(opacity(*popup), 255);
    EXPECT_EQ(popup->props().mValue, 255);
    EXPECT_EQ(popup->timerProc(), NotifyProc::TimeOut);
    EXPECT_EQ(popup->timerInterval(), 10000);

    popup->timerTick();
    EXPECT_EQ(popup->timerProc(), NotifyProc::Hide);
    EXPECT_EQ(popup->timerInterval(), 10);
    EXPECT_EQ(opacity(*popup), 255);

    for (int step = 1; step <= 25; ++step) {
        popup->timerTick();
        ASSERT_EQ(opacity(*popup), 255 - 10 * step) << "step " << step;
        ASSERT_FALSE(popup->isClosed());
    }
    popup->timerTick();
    EXPECT_TRUE(popup->isClosed());
    EXPECT_EQ(popup->timerProc(), NotifyProc::None);
    EXPECT_EQ(Form2::openCount(), 0);
    deleteClosedPopups();
    EXPECT_TRUE(popup.isNull());
}

TEST_F(FormNotifyTest, WithTimeOutZeroThePopupStaysShownAndNoTimerRuns) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifyFade, 0, 255, {}, kBottomPanel);
    EXPECT_EQ(tickWhile(*popup, NotifyProc::Show), 26);
    EXPECT_EQ(popup->timerProc(), NotifyProc::None);
    EXPECT_EQ(opacity(*popup), 255);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->isClosed());
    EXPECT_EQ(Form2::openCount(), 1);
}

TEST_F(FormNotifyTest, APartialAlphaIsTheFadesEnd) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifyFade, 0, 200, {}, kBottomPanel);
    EXPECT_EQ(tickWhile(*popup, NotifyProc::Show), 21);
    EXPECT_EQ(opacity(*popup), 200);
}

struct PlaceCase {
    const char* name;
    ScreenGeometry screen;
    QPoint topLeft;
};

class PopupPlaceTest : public FormNotifyTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PopupPlaceTest, TheFirstPopupSitsBesideThePanel) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifyFade, 10000, 255, {}, GetParam().screen);
    EXPECT_EQ(popup->geometry(), QRect(GetParam().topLeft, QSize(237, 248)));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PopupPlaceTest,
    ::testing::Values(
        // On the panel's top edge at the right of the screen.
        PlaceCase{"bottom", kBottomPanel, {787, 480}},
        // Below the panel at the top right.
        PlaceCase{"top", {kScreen, QRect(0, 30, 1024, 738)}, {787, 30}},
        // Left of the panel at the top right.
        PlaceCase{"right", {kScreen, QRect(0, 0, 964, 768)}, {727, 0}},
        // In the bottom-left corner, right of the panel.
        PlaceCase{"left", {kScreen, QRect(50, 0, 974, 768)}, {50, 520}},
        // A panel that matches no edge rule: above the screen's top edge.
        PlaceCase{"none", {QRect(0, 0, 600, 400), QRect(0, 30, 600, 370)}, {0, -248}},
        // No panel at all: the bottom-right corner.
        PlaceCase{"not_found", {kScreen, kScreen}, {787, 520}},
        PlaceCase{"second_screen", {QRect(1920, 100, 1024, 768), QRect(1920, 100, 1024, 728)}, {2707, 580}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormNotifyTest, ASecondPopupSitsDirectlyAboveTheFirst) {
    QPointer<Form2> first = newPopup();
    FormNotify(*first, NotifyFade, 10000, 255, {}, kBottomPanel);
    QPointer<Form2> second = newPopup();
    FormNotify(*second, NotifyFade, 10000, 255, {}, kBottomPanel);
    EXPECT_EQ(first->geometry(), QRect(787, 480, 237, 248));
    EXPECT_EQ(second->geometry(), QRect(787, 232, 237, 248));
}

TEST_F(FormNotifyTest, APopupHiddenByItsCloseSpotKeepsItsSlotUntilItsHidePhaseEnds) {
    QPointer<Form2> first = newPopup();
    FormNotify(*first, NotifyFade, 10000, 255, {}, kBottomPanel);
    tickWhile(*first, NotifyProc::Show);
    QTest::mouseClick(first->lbl_cerrar, Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->isClosed());
    EXPECT_EQ(first->timerProc(), NotifyProc::TimeOut);

    QPointer<Form2> second = newPopup();
    FormNotify(*second, NotifyFade, 10000, 255, {}, kBottomPanel);
    EXPECT_EQ(second->geometry(), QRect(787, 232, 237, 248));

    // The hidden popup shrinks unseen and closes; the second keeps its place.
    first->timerTick();
    EXPECT_EQ(tickWhile(*first, NotifyProc::Hide), 26);
    EXPECT_TRUE(first->isClosed());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(Form2::openCount(), 1);
    EXPECT_EQ(second->geometry(), QRect(787, 232, 237, 248));
}

TEST_F(FormNotifyTest, TheSecondCloseSpotHidesTheSame) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifyFade, 10000, 255, {}, kBottomPanel);
    QTest::mouseClick(popup->lbl_cerrar2, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->isClosed());
    EXPECT_EQ(popup->timerProc(), NotifyProc::Show);
}

struct ModeCase {
    const char* name;
    qint32 mode;
    int stepsIn;
    QRect shown;
    int stepsOut;
};

class ShowModeTest : public FormNotifyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ShowModeTest, EachModeGrowsToTheFinalPlaceAndShrinksToItsClose) {
    const ModeCase& c = GetParam();
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, c.mode, 5000, 255, {}, kBottomPanel);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(tickWhile(*popup, NotifyProc::Show), c.stepsIn);
    EXPECT_EQ(popup->geometry(), c.shown);
    EXPECT_EQ(popup->timerInterval(), 5000);
    popup->timerTick();
    EXPECT_EQ(tickWhile(*popup, NotifyProc::Hide), c.stepsOut);
    EXPECT_TRUE(popup->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowModeTest,
                         ::testing::Values(
                             // 10, 20, ..., 240, then the full 248 px; out 238, ..., 8, then the close.
                             ModeCase{"slide", NotifySlide, 25, QRect(787, 480, 237, 248), 25},
                             // 10 % to 100 % about the final place's centre, halves to even: the
                             // centre 905.5 is taken as 906, so the full size sits one pixel right.
                             ModeCase{"zoom", NotifyZoom, 11, QRect(788, 480, 237, 248), 11},
                             ModeCase{"fade", NotifyFade, 26, QRect(787, 480, 237, 248), 26}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormNotifyTest, ASlideGrowsUpwardsFromItsBottomEdge) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifySlide, 0, 255, {}, kBottomPanel);
    EXPECT_EQ(popup->geometry().size(), QSize(0, 0));
    popup->timerTick();
    EXPECT_EQ(popup->geometry(), QRect(787, 718, 237, 10));
    popup->timerTick();
    EXPECT_EQ(popup->geometry(), QRect(787, 708, 237, 20));
}

TEST_F(FormNotifyTest, AnUnknownShowModeNeitherPlacesNorShowsThePopup) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, 7, 1000, 255, {}, kBottomPanel);
    EXPECT_FALSE(popup->isVisible());
    popup->timerTick();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->isClosed());
}

TEST_F(FormNotifyTest, ThePopupsOwnTimerRunsItFromShowToClose) {
    QPointer<Form2> popup = newPopup();
    FormNotify(*popup, NotifyFade, 30, 255, {}, kBottomPanel);
    ASSERT_TRUE(test::waitUntil([&] { return popup.isNull(); }, 20000));
    EXPECT_EQ(Form2::openCount(), 0);
}

// The message wraps in lines that stand 13 pixels apart, as Windows sets the
// form's MS Sans Serif, so they never touch.
TEST_F(FormNotifyTest, TheMessagesWrappedLinesStandAsWindowsSetsThem) {
    QPointer<Form2> popup = newPopup();
    popup->lbl_info->setText(test::wordsOfCapitals(16));
    const std::vector<int> steps = test::lineSteps(test::drawnAlone(*popup->lbl_info));
    ASSERT_GE(steps.size(), 2U);
    for (const int step : steps) {
        EXPECT_EQ(step, 13);
    }
}

} // namespace
} // namespace qv::guardian
