#pragma once
// A caption laid out in lines as Windows lays out a label's caption: broken
// at the line ends it holds and, where asked, wrapped at its box's width,
// each line standing the designed font's pitch (fittedLinePitch) below the one
// before it, whatever the line spacing of the face that draws it here.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace qv {

class CaptionLines {
public:
    // `flags` are the Qt::AlignmentFlag and Qt::TextFlag the caption is drawn
    // with; of the text flags the two that wrap it, Qt::TextWordWrap and
    // Qt::TextWrapAnywhere, count. Line feeds break lines. Each line stands
    // `pitch` pixels below the one before it.
    CaptionLines(const QFont& font, const QString& text, qreal width, int flags, int pitch);
    CaptionLines(const CaptionLines&) = delete;
    CaptionLines& operator=(const CaptionLines&) = delete;

    // The room the caption takes: its widest line, and a pitch per line.
    QSizeF size() const;

    // Draws the lines in `box`, aligned as the flags say, in the painter's pen.
    void draw(QPainter& painter, const QRectF& box) const;

private:
    QTextLayout layout_;
    int flags_;
    int pitch_;
};

} // namespace qv
