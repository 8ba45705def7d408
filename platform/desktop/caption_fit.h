#pragma once
// Captions that fit their controls. The windows were laid out for one set of
// fonts and six languages: where a caption is wider than its control in the
// control's font, it is drawn narrower, then smaller, until it fits, rather
// than cut off at the control's edges.
#include <QFont>
#include <QLabel>
#include <QRectF>
#include <QString>

class QPainter;

namespace qv {

// The font `text` is drawn in within `box` with the Qt::AlignmentFlag and
// Qt::TextFlag `flags`: `font` itself where the text fits, else the first of
// `font` drawn narrower (down to 80 % of its width) and then smaller (down to
// 5.5 points) in which it fits, else the smallest of them.
QFont fittingFont(const QFont& font, const QString& text, const QRectF& box, int flags);

// Whether `text` fits `box` in `font` with `flags`, laid out in lines as a
// label draws it (CaptionLines).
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

    // The flags and the font the caption is drawn with now.
    int captionFlags() const;
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wrapAnywhere_ = false;
};

} // namespace qv
