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

} // namespace qv
