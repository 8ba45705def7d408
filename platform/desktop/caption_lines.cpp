/*
 * Lays a caption out in QTextLayout lines set a fixed pitch apart, rather than at the face's own
 * line height. size reports the widest line and a pitch for each line. draw places the whole block
 * down the box on whole pixels and each line across the box by its own width.
 */
#include "platform/desktop/caption_lines.h"

#include <QPainter>
#include <QTextLine>
#include <QtMath>
#include <algorithm>

namespace qv {
namespace {

QTextOption::WrapMode wrapModeOf(int flags) {
    // Wrapping anywhere takes precedence over word wrap. With neither flag set, lines break only
    // at the text's own line breaks.
    if ((flags & Qt::TextWrapAnywhere) != 0) {
        return QTextOption::WrapAnywhere;
    }
    return (flags & Qt::TextWordWrap) != 0 ? QTextOption::WordWrap : QTextOption::ManualWrap;
}

} // namespace

// Line feeds become QChar::LineSeparator so the text forms one paragraph that breaks at each of
// them.
CaptionLines::CaptionLines(const QFont& font, const QString& text, qreal width, int flags, int pitch)
    : layout_(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font), flags_(flags),
      pitch_(pitch) {
    QTextOption option;
    option.setWrapMode(wrapModeOf(flags));
    layout_.setTextOption(option);
    layout_.beginLayout();
    int lines = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        // With a pitch of 13, the lines stand at 0, 13 and 26, whatever height each line has
        // itself.
        line.setPosition(QPointF(0, lines * pitch_));
        ++lines;
    }
    layout_.endLayout();
}

QSizeF CaptionLines::size() const {
    qreal widest = 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        widest = std::max(widest, layout_.lineAt(i).naturalTextWidth());
    }
    // Three lines at a pitch of 13 take 39 pixels of height.
    return {widest, qreal(layout_.lineCount() * pitch_)};
}

// Each line is placed across the box as Qt places the lines of a drawn text;
// the block of lines is placed down the box on whole pixels, as Windows does.
void CaptionLines::draw(QPainter& painter, const QRectF& box) const {
    const qreal height = size().height();
    qreal top = box.top();
    if ((flags_ & Qt::AlignBottom) != 0) {
        top += box.height() - height;
    } else if ((flags_ & Qt::AlignVCenter) != 0) {
        // A block 13 high in a box 20 high has 7 pixels to spare, so its top lands 3 pixels down.
        top += qFloor((box.height() - height) / 2);
    }
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        qreal left = box.left();
        if ((flags_ & Qt::AlignRight) != 0) {
            left += box.width() - line.horizontalAdvance();
        } else if ((flags_ & Qt::AlignHCenter) != 0) {
            // Across the box a line may land on half a pixel; only the vertical offset is rounded.
            left += (box.width() - line.horizontalAdvance()) / 2;
        }
        line.draw(&painter, QPointF(left, top));
    }
}

} // namespace qv
