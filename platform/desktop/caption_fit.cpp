#include "platform/desktop/caption_fit.h"

#include "platform/desktop/caption_lines.h"

#include <QPainter>
#include <QPixmap>

namespace qv {
namespace {

constexpr int kNarrowestStretch = 80;
constexpr int kStretchStep = 5;
constexpr qreal kSmallestPoints = 5.5;
constexpr qreal kPointStep = 0.25;

int stretchOf(const QFont& font) {
    return font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
}

// A pixel over is no cut: the last line's spacing below its descent is empty.
constexpr qreal kSlack = 1.0;

} // namespace

bool captionFits(const QFont& font, const QString& text, const QRectF& box, int flags) {
    const QSizeF needed = CaptionLines(font, text, box.width(), flags).size();
    return needed.width() <= box.width() + kSlack && needed.height() <= box.height() + kSlack;
}

QFont fittingFont(const QFont& font, const QString& text, const QRectF& box, int flags) {
    if (captionFits(font, text, box, flags)) {
        return font;
    }
    QFont fitted = font;
    for (int stretch = stretchOf(font) - kStretchStep; stretch >= kNarrowestStretch;
         stretch -= kStretchStep) {
        fitted.setStretch(stretch);
        if (captionFits(fitted, text, box, flags)) {
            return fitted;
        }
    }
    // A font given in pixels shrinks in pixels.
    if (fitted.pointSizeF() <= 0) {
        for (int pixels = fitted.pixelSize() - 1; pixels >= 7; --pixels) {
            fitted.setPixelSize(pixels);
            if (captionFits(fitted, text, box, flags)) {
                break;
            }
        }
        return fitted;
    }
    for (qreal points = fitted.pointSizeF() - kPointStep; points >= kSmallestPoints; points -= kPointStep) {
        fitted.setPointSizeF(points);
        if (captionFits(fitted, text, box, flags)) {
            break;
        }
    }
    return fitted;
}

QRect buttonCaptionArea(const QRect& face) {
    constexpr int kInset = 3;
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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void CaptionLabel::setWrapAnywhere(bool on) {
    wrapAnywhere_ = on;
    update();
}

int CaptionLabel::captionFlags() const {
    int flags = static_cast<int>(alignment());
    if (wrapAnywhere_) {
        flags |= Qt::TextWrapAnywhere;
    } else if (wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

// Line ends at the caption's end start lines that hold nothing: they need no
// room, so a title that ends in CR LF keeps its size.
QFont CaptionLabel::captionFont() const {
    QString shown = shownCaption(text());
    while (shown.endsWith(QLatin1Char('\n'))) {
        shown.chop(1);
    }
    return fittingFont(font(), shown, QRectF(contentsRect()), captionFlags());
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (!pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRectF box(contentsRect());
    CaptionLines(captionFont(), shownCaption(text()), box.width(), captionFlags()).draw(painter, box);
}

} // namespace qv
