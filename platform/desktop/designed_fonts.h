#pragma once
// The fonts the windows were laid out in, with their metrics: Tahoma, MS Sans
// Serif and Arial. Where the host has them (Wine's own Tahoma and MS Sans
// Serif, Liberation Sans for Arial) captions fit their controls as designed;
// where it has to fall back to a wider face, the text is drawn a little
// narrower so that they still fit.
#include <QFont>
#include <optional>

namespace qv {

enum class DesignedFace { tahoma, msSansSerif, arial };

// The face at a size in points, bold or not, as the windows ask for it. The
// first call loads the font files that lie outside the host's font
// configuration (loadDesignedFonts). A font drawn by a stand-in lists the
// designed face after it, so the font still says which face it stands for
// wherever it goes (designedFaceOf).
QFont designedFont(DesignedFace face, qreal points, bool bold = false);

// The designed face a font stands for: the last face it lists, where that is
// one of the designed faces.
std::optional<DesignedFace> designedFaceOf(const QFont& font);

// The font's size in pixels on the screen: its em, the height Windows asks a
// face for.
int emPixels(const QFont& font);

// The form default, MS Sans Serif 8.25 pt regular: the font of every control a
// window does not give a font of its own. Every window sets it as its own font,
// so its controls never take the desktop's font setting instead.
QFont formDefaultFont();

// The same at a size in pixels, for text drawn into a picture.
QFont designedPixelFont(DesignedFace face, int pixels, bool bold = false);

// Whether the host draws the face at that size and weight with the designed
// metrics: the face itself or a metric-compatible one. Where it cannot, the
// face's stand-in (Tahoma for MS Sans Serif, whose free copy holds neither a
// bold nor every size) serves, else the host's fallback drawn narrower.
bool hasDesignedMetrics(DesignedFace face, qreal points, bool bold);

// Wine keeps its Tahoma and MS Sans Serif in a folder of its own that the
// host's font configuration does not read, so the program loads them itself,
// once per process, from the first folder that holds each file; where none
// does, the host's fallback serves. designedFont calls it; a program may call
// it earlier, at its start.
void loadDesignedFonts();

} // namespace qv
