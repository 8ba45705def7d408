/*
 * Fits a caption to its box by trying ever smaller forms of its font: first narrower stretches,
 * then smaller sizes, each measured by laying the text out in CaptionLines at the designed font's
 * line pitch. fittingFont tests the first and the last form before searching the ones between. The
 * button helpers fit and draw a caption in the face less a side inset. CaptionLabel turns CR LF
 * and CR into line feeds and measures the text without its trailing line feeds. It paints through
 * CaptionLines with the form it found, and subclasses may override fittedCaption to change the
 * fitting.
 */
#include "platform/desktop/caption_fit.h"

#include "platform/desktop/caption_lines.h"
#include "platform/desktop/line_pitch.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace qv {
namespace {

constexpr int kNarrowestStretch = 80;
constexpr int kStretchStep = 5;
constexpr qreal kPointStep = 0.25;
constexpr int kSmallestPixels = 7;

// QFont::AnyStretch is 0, so a font with no stretch set counts as Unstretched (100), and the steps
// start from 95.
int stretchOf(const QFont& font) {
    return font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
}

// A pixel over is no cut: the last line's spacing below its descent is empty.
constexpr qreal kSlack = 1.0;

} // namespace

std::vector<QFont> shrinkingForms(const QFont& font, qreal smallestPoints) {
    std::vector<QFont> forms{font};
    QFont form = font;
    for (int stretch = stretchOf(font) - kStretchStep; stretch >= kNarrowestStretch;
         stretch -= kStretchStep) {
        form.setStretch(stretch);
        forms.push_back(form);
    }
    // A font given in pixels shrinks in pixels.
    if (form.pointSizeF() <= 0) {
        for (int pixels = form.pixelSize() - 1; pixels >= kSmallestPixels; --pixels) {
            form.setPixelSize(pixels);
            forms.push_back(form);
        }
        return forms;
    }
    for (qreal points = form.pointSizeF() - kPointStep; points >= smallestPoints; points -= kPointStep) {
        form.setPointSizeF(points);
        forms.push_back(form);
    }
    return forms;
}

// `designed` sets the line pitch and `drawn` sets the glyphs, so a shrunk form keeps the spacing
// of the font the window was laid out in.
bool captionFits(const QFont& designed, const QFont& drawn, const QString& text, const QRectF& box,
                 int flags) {
    const QSizeF needed =
        CaptionLines(drawn, text, box.width(), flags, fittedLinePitch(designed, drawn)).size();
    return needed.width() <= box.width() + kSlack && needed.height() <= box.height() + kSlack;
}

bool captionFits(const QFont& font, const QString& text, const QRectF& box, int flags) {
    return captionFits(font, font, text, box, flags);
}

QFont fittingFont(const QFont& font, const QString& text, const QRectF& box, int flags) {
    const std::vector<QFont> forms = shrinkingForms(font);
    const auto fits = [&](const QFont& form) { return captionFits(font, form, text, box, flags); };
    // Most captions fit as designed, and this check saves building the whole list of layouts.
    if (fits(forms.front())) {
        return forms.front();
    }
    // A caption that does not fit even the smallest form (a path many folders deep) is drawn in it at once:
    // laying its whole text out again at every form on the way would cost what its length does, many times.
    if (!fits(forms.back())) {
        return forms.back();
    }
    // The front form has already failed and the back one is known to fit, so the search always
    // ends on a form that fits.
    const auto fitting = std::find_if(forms.begin() + 1, forms.end(), fits);
    return fitting != forms.end() ? *fitting : forms.back();
}

QRect buttonCaptionArea(const QRect& face) {
    constexpr int kInset = 3;
    // Only the sides are inset; the caption keeps the face's full height.
    return face.adjusted(kInset, 0, -kInset, 0);
}

QFont buttonCaptionFont(const QFont& font, const QString& text, const QRect& face) {
    return fittingFont(font, text, buttonCaptionArea(face), kButtonCaptionFlags);
}

void drawButtonCaption(QPainter& painter, const QRect& face, const QFont& font, const QString& text) {
    painter.setFont(buttonCaptionFont(font, text, face));
    painter.drawText(buttonCaptionArea(face), kButtonCaptionFlags, text);
}

QString shownCaption(const QString& text) {
    QString shown = text;
    // CR LF is replaced first: replacing a lone CR first would turn "A\r\nB" into two line feeds
    // and one empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString roomTakingCaption(const QString& shown) {
    QString room = shown;
    // "Title\r\n" is shown as "Title\n" but measured as "Title".
    while (room.endsWith(QLatin1Char('\n'))) {
        room.chop(1);
    }
    return room;
}

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void CaptionLabel::setWrapAnywhere(bool on) {
    wrapAnywhere_ = on;
    update();
}

// Wrapping anywhere takes precedence over the label's word wrap, and either is added to the
// alignment bits.
int CaptionLabel::captionFlags() const {
    int flags = static_cast<int>(alignment());
    if (wrapAnywhere_) {
        flags |= Qt::TextWrapAnywhere;
    } else if (wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

QFont CaptionLabel::captionFont() const {
    return fittedCaption().font;
}

QString CaptionLabel::captionText() const {
    return fittedCaption().text;
}

bool CaptionLabel::fitsBox(const QFont& form, const QString& shown) const {
    return captionFits(font(), form, roomTakingCaption(shown), QRectF(contentsRect()), captionFlags());
}

FittedCaption CaptionLabel::fittedCaption() const {
    const QString shown = shownCaption(text());
    // The font is chosen for the text without its trailing line feeds, but the whole shown text is
    // returned and drawn.
    return {fittingFont(font(), roomTakingCaption(shown), QRectF(contentsRect()), captionFlags()), shown};
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    // A picture, or no text at all, is left to QLabel's own painting.
    if (!pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A disabled label takes its text colour from the palette's Disabled group.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRectF box(contentsRect());
    const FittedCaption caption = fittedCaption();
    CaptionLines(caption.font, caption.text, box.width(), captionFlags(),
                 fittedLinePitch(font(), caption.font))
        .draw(painter, box);
}

} // namespace qv
