// Captions fitted to their controls: a caption that fits keeps its font, a
// wider one is drawn narrower first and smaller only after that, and a label
// or a button draws the fitted caption.
#include "platform/desktop/caption_fit.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace qv {
namespace {

// A named face at a fixed size keeps the measured widths, and so every box below, the same from
// run to run.
QFont sample() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    return font;
}

qreal widthOf(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// With no word-wrap flag the caption must fit on a single line.
constexpr int kOneLine = Qt::AlignLeft | Qt::AlignTop;
const QString kCaption = QStringLiteral("Déplacer vers la quarantaine");

TEST(CaptionFitTest, ACaptionThatFitsKeepsItsFont) {
    const QRectF box(0, 0, widthOf(sample(), kCaption) + 2, 40);
    EXPECT_EQ(fittingFont(sample(), kCaption, box, kOneLine), sample());
}

TEST(CaptionFitTest, ASlightlyWideCaptionIsDrawnNarrowerAtItsSize) {
    // The box is only 7% short, so narrowing alone closes the gap, and the point size stays as it
    // is.
    const QRectF box(0, 0, widthOf(sample(), kCaption) * 0.93, 40);
    const QFont fitted = fittingFont(sample(), kCaption, box, kOneLine);
    EXPECT_LT(fitted.stretch(), 100);
    EXPECT_GE(fitted.stretch(), 80);
    EXPECT_EQ(fitted.pointSizeF(), sample().pointSizeF());
    EXPECT_TRUE(captionFits(fitted, kCaption, box, kOneLine));
}

TEST(CaptionFitTest, AMuchWiderCaptionIsAlsoDrawnSmaller) {
    // Even the narrowest stretch, 80, leaves the caption at 0.8 of its width, which is more than
    // 0.6, so the size must come down as well.
    const QRectF box(0, 0, widthOf(sample(), kCaption) * 0.6, 40);
    const QFont fitted = fittingFont(sample(), kCaption, box, kOneLine);
    EXPECT_EQ(fitted.stretch(), 80);
    EXPECT_LT(fitted.pointSizeF(), sample().pointSizeF());
    EXPECT_TRUE(captionFits(fitted, kCaption, box, kOneLine));
}

TEST(CaptionFitTest, NoFontGetsSmallerThanTheSmallestSize) {
    // No font can fit a 4 by 4 box. The result still stops at 5.5 points and is returned although
    // it does not fit.
    const QRectF box(0, 0, 4, 4);
    const QFont fitted = fittingFont(sample(), kCaption, box, kOneLine);
    EXPECT_GE(fitted.pointSizeF(), 5.5);
    EXPECT_FALSE(captionFits(fitted, kCaption, box, kOneLine));
}

TEST(CaptionFitTest, AFontInPixelsShrinksInPixels) {
    QFont font = sample();
    font.setPixelSize(14);
    const QRectF box(0, 0, widthOf(font, kCaption) * 0.6, 40);
    const QFont fitted = fittingFont(font, kCaption, box, kOneLine);
    EXPECT_LT(fitted.pixelSize(), 14);
    EXPECT_TRUE(captionFits(fitted, kCaption, box, kOneLine));
}

TEST(CaptionFitTest, AWrappedCaptionMayTakeMoreLinesBeforeItShrinks) {
    // With wrapping the caption may take two lines of 0.6 of its width each, and 2.5 lines of
    // height leaves room for both, so the font stays whole.
    const QRectF box(0, 0, widthOf(sample(), kCaption) * 0.6, QFontMetricsF(sample()).lineSpacing() * 2.5);
    EXPECT_EQ(fittingFont(sample(), kCaption, box, kOneLine | Qt::TextWordWrap), sample());
}

TEST(CaptionFitTest, ProgramLineEndsAreShownAsLineBreaks) {
    EXPECT_EQ(shownCaption(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
}

TEST(CaptionFitTest, ALabelDrawsItsCaptionFittedToItsBox) {
    CaptionLabel label;
    label.setFont(sample());
    label.setText(kCaption);
    // At 70% of the caption's width the label must use a changed font. Widening it again below
    // brings back the set font, so the fitted font follows the label's size.
    label.resize(static_cast<int>(widthOf(sample(), kCaption) * 0.7), 30);
    EXPECT_NE(label.captionFont(), sample());
    EXPECT_TRUE(
        captionFits(label.captionFont(), kCaption, QRectF(label.contentsRect()), label.captionFlags()));
    label.resize(static_cast<int>(widthOf(sample(), kCaption)) + 4, 30);
    EXPECT_EQ(label.captionFont(), sample());
}

// A title ending in CR LF is one line high: the empty line after it needs no room.
TEST(CaptionFitTest, ALineEndAtTheCaptionsEndTakesNoRoom) {
    CaptionLabel label;
    label.setFont(sample());
    // The box is one line high plus 2 pixels, so only a second line that has text in it, "more",
    // forces the font to change.
    label.resize(static_cast<int>(widthOf(sample(), kCaption)) + 4, QFontMetrics(sample()).height() + 2);
    label.setText(kCaption + QStringLiteral("\r\n"));
    EXPECT_EQ(label.captionFont(), sample());
    label.setText(kCaption + QStringLiteral("\r\nmore"));
    EXPECT_NE(label.captionFont(), sample());
}

TEST(CaptionFitTest, AButtonCaptionStaysClearOfTheButtonsEdges) {
    // The face is wide enough for the bare caption, but the caption area is narrower than the
    // face, so the button's font has to change.
    const QRect face(0, 0, static_cast<int>(widthOf(sample(), kCaption)) + 2, 25);
    EXPECT_LT(buttonCaptionArea(face).width(), face.width());
    const QFont fitted = buttonCaptionFont(sample(), kCaption, face);
    EXPECT_NE(fitted, sample());
    EXPECT_TRUE(captionFits(fitted, kCaption, buttonCaptionArea(face), kButtonCaptionFlags));
}

} // namespace
} // namespace qv
