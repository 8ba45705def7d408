#pragma once
// Captions that fit their controls. The windows were laid out for one set of
// fonts and six languages: where a caption is wider than its control in the
// control's font, it is drawn narrower, then smaller, until it fits, rather
// than cut off at the control's edges.
#include <QFont>
#include <QLabel>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace qv {

// The smallest size the kit draws a caption at, in points.
inline constexpr qreal kSmallestPoints = 5.5;

// The forms the kit tries a caption in, in order: `font` itself, narrower
// (down to 80 % of its width), then smaller, a quarter point at a time, down
// to `smallestPoints` (a font given in pixels a pixel at a time, down to 7).
std::vector<QFont> shrinkingForms(const QFont& font, qreal smallestPoints = kSmallestPoints);

// The font `text` is drawn in within `box` with the Qt::AlignmentFlag and
// Qt::TextFlag `flags`: the first of `font`'s shrinking forms in which it
// fits, else the smallest of them.
QFont fittingFont(const QFont& font, const QString& text, const QRectF& box, int flags);

// Whether `text` fits `box` with `flags`, laid out in lines as a label draws
// it (CaptionLines), in `drawn`, a form of the font it was designed in,
// `designed`, and pitched for it (fittedLinePitch).
bool captionFits(const QFont& designed, const QFont& drawn, const QString& text, const QRectF& box,
                 int flags);
// The same for a caption drawn as designed.
bool captionFits(const QFont& font, const QString& text, const QRectF& box, int flags);

// A push button's caption is centred on its face, fitted to the face less a
// few pixels at each side, and drawn in the painter's pen.
inline constexpr int kButtonCaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;
QRect buttonCaptionArea(const QRect& face);
QFont buttonCaptionFont(const QFont& font, const QString& text, const QRect& face);
void drawButtonCaption(QPainter& painter, const QRect& face, const QFont& font, const QString& text);

// A caption's text as it is drawn: the line ends the program puts in captions
// (CR LF, or a lone CR) become line feeds, which Qt draws as line breaks.
QString shownCaption(const QString& text);

// The part of a shown caption that needs room: line ends at its end start
// lines that hold nothing, so a title that ends in CR LF keeps its size.
QString roomTakingCaption(const QString& shown);

// A caption as the kit draws it: the form of the label's font and the text.
struct FittedCaption {
    QFont font;
    QString text;
};

// A label that draws its caption fitted to its box, its lines pitched as
// Windows pitches the designed font (a label with a picture is drawn as any
// label). Every label of the windows that wraps or breaks its caption into
// lines is one. With wrapAnywhere a word wider than a line breaks anywhere: a
// path has no blanks.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    void setWrapAnywhere(bool on);

    // The flags, the font and the text the caption is drawn with now: the
    // label's font and text, fitted to its box.
    int captionFlags() const;
    QFont captionFont() const;
    QString captionText() const;

protected:
    // How the caption is fitted to the box: the first shrinking form of the
    // label's font it fits in, the shown text as it is.
    virtual FittedCaption fittedCaption() const;

    // Whether the shown text `shown` fits the box in `form`, a form of the
    // label's font.
    bool fitsBox(const QFont& form, const QString& shown) const;

    void paintEvent(QPaintEvent* event) override;

private:
    bool wrapAnywhere_ = false;
};

} // namespace qv
