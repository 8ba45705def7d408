#include "platform/desktop/line_pitch.h"

#include "platform/desktop/designed_fonts.h"

#include <QFontMetrics>
#include <QtMath>

namespace qv {
namespace {

// MS Sans Serif is a bitmap face: a size is drawn from the largest of its
// strikes no taller than asked, or from the smallest where all are taller,
// and each strike has a character height of its own and no external leading.
struct Strike {
    int emPixels;
    int pitch;
};
// The 8, 10 and 12 point strikes.
constexpr Strike kMsSansSerifStrikes[] = {{11, 13}, {13, 16}, {16, 20}};

// An outline face's Windows ascent and descent, which make its character
// height, and the line gap Windows adds as its external leading, in units of
// its em, each rounded to whole pixels at the size drawn.
struct OutlineMetrics {
    int ascent;
    int descent;
    int lineGap;
};
constexpr int kUnitsPerEm = 2048;
constexpr OutlineMetrics kTahoma{2049, 423, 0};
constexpr OutlineMetrics kArial{1854, 434, 67};

int strikePitch(int emPixels) {
    int pitch = kMsSansSerifStrikes[0].pitch;
    for (const Strike& strike : kMsSansSerifStrikes) {
        if (strike.emPixels <= emPixels) {
            pitch = strike.pitch;
        }
    }
    return pitch;
}

int outlinePitch(const OutlineMetrics& metrics, int emPixels) {
    const auto pixels = [emPixels](int units) { return qRound(qreal(units) * emPixels / kUnitsPerEm); };
    return pixels(metrics.ascent) + pixels(metrics.descent) + pixels(metrics.lineGap);
}

} // namespace

int linePitch(const QFont& font) {
    const std::optional<DesignedFace> face = designedFaceOf(font);
    if (!face) {
        return QFontMetrics(font).lineSpacing();
    }
    switch (*face) {
    case DesignedFace::msSansSerif:
        return strikePitch(emPixels(font));
    case DesignedFace::tahoma:
        return outlinePitch(kTahoma, emPixels(font));
    case DesignedFace::arial:
        break;
    }
    return outlinePitch(kArial, emPixels(font));
}

int fittedLinePitch(const QFont& designed, const QFont& drawn) {
    const int designedEm = emPixels(designed);
    const int drawnEm = emPixels(drawn);
    if (designedFaceOf(drawn) != DesignedFace::msSansSerif || drawnEm >= designedEm) {
        return linePitch(drawn);
    }
    return qRound(qreal(linePitch(designed)) * drawnEm / designedEm);
}

} // namespace qv
