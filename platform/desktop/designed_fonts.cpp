#include "platform/desktop/designed_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <optional>

namespace qv {
namespace {

struct FaceInfo {
    const char* family;
    // Faces drawn with the same widths, the family itself first.
    QStringList sameMetrics;
    // The face that draws what this one cannot (a bold or a size that a
    // bitmap face lacks), with widths near enough.
    std::optional<DesignedFace> standIn;
};

constexpr DesignedFace kFaces[] = {DesignedFace::tahoma, DesignedFace::msSansSerif, DesignedFace::arial};

const FaceInfo& infoOf(DesignedFace face) {
    static const FaceInfo kTahoma{"Tahoma", {QStringLiteral("Tahoma")}, std::nullopt};
    // Wine's MS Sans Serif is a bitmap face of three sizes without a bold.
    static const FaceInfo kMsSansSerif{
        "MS Sans Serif", {QStringLiteral("MS Sans Serif")}, DesignedFace::tahoma};
    static const FaceInfo kArial{
        "Arial", {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, std::nullopt};
    switch (face) {
    case DesignedFace::tahoma:
        return kTahoma;
    case DesignedFace::msSansSerif:
        return kMsSansSerif;
    case DesignedFace::arial:
        break;
    }
    return kArial;
}

// Wine's file names of the faces it ships, and where Wine keeps them.
constexpr const char* kWineFontFiles[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};
constexpr const char* kWineFontFolders[] = {"/usr/share/wine/fonts", "/usr/local/share/wine/fonts",
                                            "/opt/wine-stable/share/wine/fonts"};

// How much narrower a fallback face is drawn.
constexpr int kFallbackStretch = 85;

QFont requested(DesignedFace face, qreal points, bool bold) {
    QFont font(QString::fromLatin1(infoOf(face).family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool hasBoldStyle(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(),
                       [&](const QString& style) { return QFontDatabase::bold(family, style); });
}

// Whether the host draws the request in the face or a stand-in of the same
// widths: the weight asked for, and the size asked for where the face is made
// of bitmaps of a few sizes.
bool drawsAsDesigned(DesignedFace face, const QFont& font) {
    const QFontInfo shown(font);
    if (!infoOf(face).sameMetrics.contains(shown.family(), Qt::CaseInsensitive)) {
        return false;
    }
    if (font.bold() && !hasBoldStyle(shown.family())) {
        return false;
    }
    return QFontDatabase::isSmoothlyScalable(shown.family()) || qAbs(shown.pixelSize() - emPixels(font)) <= 1;
}

} // namespace

void loadDesignedFonts() {
    static const bool loaded = [] {
        for (const char* name : kWineFontFiles) {
            for (const char* folder : kWineFontFolders) {
                const QString file = QDir(QString::fromLatin1(folder)).filePath(QString::fromLatin1(name));
                if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0) {
                    break;
                }
            }
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

int emPixels(const QFont& font) {
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dotsPerInch = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    return qRound(font.pointSizeF() * dotsPerInch / 72.0);
}

std::optional<DesignedFace> designedFaceOf(const QFont& font) {
    const QStringList families = font.families();
    if (families.isEmpty()) {
        return std::nullopt;
    }
    for (const DesignedFace face : kFaces) {
        if (families.last().compare(QString::fromLatin1(infoOf(face).family), Qt::CaseInsensitive) == 0) {
            return face;
        }
    }
    return std::nullopt;
}

bool hasDesignedMetrics(DesignedFace face, qreal points, bool bold) {
    loadDesignedFonts();
    return drawsAsDesigned(face, requested(face, points, bold));
}

QFont designedFont(DesignedFace face, qreal points, bool bold) {
    if (hasDesignedMetrics(face, points, bold)) {
        return requested(face, points, bold);
    }
    if (const auto standIn = infoOf(face).standIn; standIn && hasDesignedMetrics(*standIn, points, bold)) {
        QFont font = requested(*standIn, points, bold);
        font.setFamilies({font.family(), QString::fromLatin1(infoOf(face).family)});
        return font;
    }
    QFont font = requested(face, points, bold);
    font.setStretch(kFallbackStretch);
    return font;
}

QFont formDefaultFont() {
    QFont font = designedFont(DesignedFace::msSansSerif, 8.25);
    // Face, size, weight and style are the window's own, so nothing of the
    // desktop's font shows through in its controls.
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont designedPixelFont(DesignedFace face, int pixels, bool bold) {
    QFont font = designedFont(face, 8, bold);
    font.setPixelSize(pixels);
    return font;
}

} // namespace qv
