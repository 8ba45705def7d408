#pragma once
// A caption the user must read to act on, one line of which is a file's path:
// it is never drawn below a legible size. Where it fits no form of its font
// down to that size, the path is shortened in its middle (shortenedPath) as
// far as it must be to fit at that size, so every other line shows whole.
// Only the drawing is shortened: the label's text stays as it was set.
#include "platform/desktop/caption_fit.h"

namespace qv {

// The smallest size such a caption is drawn at, in points.
inline constexpr qreal kLegiblePoints = 7;

class PathCaptionLabel : public CaptionLabel {
    Q_OBJECT
public:
    // `pathLine` counts the caption's lines from 0, as its line ends break
    // them.
    explicit PathCaptionLabel(int pathLine, QWidget* parent = nullptr);

protected:
    FittedCaption fittedCaption() const override;

private:
    int pathLine_;
};

} // namespace qv
