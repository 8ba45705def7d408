// A caption's lines stand as far apart as Windows sets the lines of the
// designed font at its size, whatever face draws it here: wrapped lines and
// lines the caption breaks itself alike, read from the drawn pixels.
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/line_pitch.h"
#include "tests/support/ink_lines.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::drawnAlone;
using test::lineSteps;
using test::wordsOfCapitals;

struct Case {
    const char* name;
    DesignedFace face;
    qreal points;
    bool bold;
    int pitch;
};

// MS Sans Serif is drawn from its 8, 10 and 12 point bitmaps; Tahoma and
// Arial from their outlines, whose Windows ascent and descent set the pitch.
constexpr Case kCases[] = {
    {"MS Sans Serif 8.25", DesignedFace::msSansSerif, 8.25, false, 13},
    {"MS Sans Serif 8.25 bold", DesignedFace::msSansSerif, 8.25, true, 13},
    {"MS Sans Serif 9.75", DesignedFace::msSansSerif, 9.75, false, 16},
    {"MS Sans Serif 9.75 bold", DesignedFace::msSansSerif, 9.75, true, 16},
    {"MS Sans Serif 12", DesignedFace::msSansSerif, 12, false, 20},
    {"Tahoma 8.25", DesignedFace::tahoma, 8.25, false, 13},
    {"Tahoma 12 bold", DesignedFace::tahoma, 12, true, 19},
    {"Arial 9.75 bold", DesignedFace::arial, 9.75, true, 15},
};

TEST(CaptionLinesTest, WrappedLinesStandTheDesignedFontsPitchApart) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        CaptionLabel label(&window);
        label.setFont(designedFont(c.face, c.points, c.bold));
        label.setWordWrap(true);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.resize(200, 200);
        label.setText(wordsOfCapitals(16));
        const std::vector<int> steps = lineSteps(drawnAlone(label));
        ASSERT_GE(steps.size(), 2U);
        for (const int step : steps) {
            EXPECT_EQ(step, c.pitch);
        }
    }
}

TEST(CaptionLinesTest, TheCaptionsOwnLineEndsStandThePitchApartToo) {
    QWidget window;
    CaptionLabel label(&window);
    label.setFont(designedFont(DesignedFace::msSansSerif, 9.75, true));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(200, 100);
    label.setText(QStringLiteral("HHHH\r\nHHHH\r\n\r\nHHHH"));
    EXPECT_EQ(lineSteps(drawnAlone(label)), (std::vector<int>{16, 32}));
}

// Between and below MS Sans Serif's bitmaps a size takes the largest bitmap
// no taller; an outline face's pitch follows any size, in points or pixels.
TEST(CaptionLinesTest, ThePitchFollowsTheDesignedFaceAtEverySize) {
    const struct {
        const char* name;
        QFont font;
        int pitch;
    } cases[] = {
        {"MS Sans Serif 7", designedFont(DesignedFace::msSansSerif, 7), 13},
        {"MS Sans Serif 9", designedFont(DesignedFace::msSansSerif, 9), 13},
        {"MS Sans Serif 11", designedFont(DesignedFace::msSansSerif, 11), 16},
        {"Tahoma 9.75", designedFont(DesignedFace::tahoma, 9.75), 16},
        {"Tahoma 24 px bold", designedPixelFont(DesignedFace::tahoma, 24, true), 29},
        {"Arial 12", designedFont(DesignedFace::arial, 12), 18},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linePitch(c.font), c.pitch) << c.name;
    }
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPointSizeF(9);
    EXPECT_EQ(linePitch(other), QFontMetrics(other).lineSpacing()) << "a face of its own";
}

// A caption the kit draws smaller than designed, to fit its box, stands the
// designed pitch scaled with the size drawn: MS Sans Serif's smallest bitmap
// would keep its lines 13 pixels apart at any smaller size. Tahoma and Arial
// are pitched for the size drawn as they are at any size.
TEST(CaptionLinesTest, ACaptionDrawnSmallerIsPitchedForTheSizeDrawn) {
    const QFont msSansSerif = designedFont(DesignedFace::msSansSerif, 8.25);
    const QFont title = designedFont(DesignedFace::msSansSerif, 9.75, true);
    const QFont tahoma = designedFont(DesignedFace::tahoma, 8.25);
    const auto at = [](QFont font, qreal points) {
        font.setPointSizeF(points);
        font.setStretch(80);
        return font;
    };
    const struct {
        const char* name;
        QFont designed;
        QFont drawn;
        int pitch;
    } cases[] = {
        {"MS Sans Serif 8.25 drawn narrower", msSansSerif, at(msSansSerif, 8.25), 13},
        {"MS Sans Serif 8.25 at 8, the same 11 px", msSansSerif, at(msSansSerif, 8), 13},
        {"MS Sans Serif 8.25 at 7.75", msSansSerif, at(msSansSerif, 7.75), 12},
        {"MS Sans Serif 8.25 at 7", msSansSerif, at(msSansSerif, 7), 11},
        {"MS Sans Serif 8.25 at 5.5", msSansSerif, at(msSansSerif, 5.5), 8},
        {"MS Sans Serif 9.75 bold at 8.25", title, at(title, 8.25), 14},
        {"Tahoma 8.25 at 7", tahoma, at(tahoma, 7), linePitch(at(tahoma, 7))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittedLinePitch(c.designed, c.drawn), c.pitch) << c.name;
    }
}

// Six lines in a box of five at the designed pitch: one size smaller, twelve
// pixels apart, they fit.
TEST(CaptionLinesTest, ALabelThatDrawsItsCaptionSmallerGainsTheHeight) {
    QWidget window;
    CaptionLabel label(&window);
    label.setFont(designedFont(DesignedFace::msSansSerif, 8.25));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(200, 73);
    label.setText(QStringLiteral("HHHH\r\nHHHH\r\nHHHH\r\nHHHH\r\nHHHH\r\nHHHH"));
    EXPECT_EQ(label.captionFont().pointSizeF(), 7.75);
    EXPECT_EQ(lineSteps(drawnAlone(label)), std::vector<int>(5, 12));
}

} // namespace
} // namespace qv
