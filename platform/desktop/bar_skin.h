#pragma once
// Our artwork for the animated bars: a soft grey track and a glossy green bar
// with a sweeping light, drawn once per size and then only copied.
#include "platform/desktop/image_parts.h"

#include <QImage>
#include <QSize>

namespace qv {

enum class BarPiece {
    TrackLeft,
    TrackBody,
    TrackRight,
    TrackNarrow,
    BarLeft,
    BarBody,
    BarRight,
    Reflection,
    Line,
};

// The piece drawn to fill the given size in pixels.
QImage paintBarPiece(BarPiece piece, QSize size);

// Gives an image control the piece as its picture, drawn at the control's size.
void skinPart(ImagePart& part, BarPiece piece);

} // namespace qv
