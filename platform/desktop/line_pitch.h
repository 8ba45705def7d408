#pragma once
// How far apart Windows sets the lines of a text: the character height of the
// designed face at its size plus its external leading. The faces that draw
// the designed ones here have line spacings of their own, often two or three
// pixels less, which would set wrapped lines touching.
#include <QFont>

namespace qv {

// The pitch of lines in `font`, in pixels: as Windows pitches the designed
// face the font stands for (designedFaceOf) at the font's size, whatever face
// draws it here; a font of none of the designed faces by its own spacing.
int linePitch(const QFont& font);

// The pitch of a caption designed in `designed` and drawn in `drawn`, the form
// the kit fitted it in (shrinkingForms). MS Sans Serif drawn smaller than
// designed stands the designed pitch scaled with the size drawn: its smallest
// bitmap's pitch would keep the lines as far apart as at the designed size, so
// a caption drawn smaller to fit would gain no height. Any other font is
// pitched for the size drawn (linePitch).
int fittedLinePitch(const QFont& designed, const QFont& drawn);

} // namespace qv
