/*
 * Reads lines of text off a control's pixels: drawnAlone renders the control onto a transparent
 * image, and the row scans count a row as ink when any pixel has nonzero alpha. inkLineTops marks
 * where each band of ink starts, lineSteps turns those tops into distances, and lastInkRow finds
 * the lowest ink.
 */
#include "tests/support/ink_lines.h"

#include <QStringList>
#include <QWidget>

namespace qv::test {
namespace {

bool rowHasInk(const QImage& picture, int y) {
    for (int x = 0; x < picture.width(); ++x) {
        if (qAlpha(picture.pixel(x, y)) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

QImage drawnAlone(QWidget& control) {
    QImage picture(control.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Only DrawChildren is passed, without DrawWindowBackground, so the transparent fill stays
    // wherever nothing paints.
    control.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

std::vector<int> inkLineTops(const QImage& picture) {
    std::vector<int> tops;
    bool inLine = false;
    for (int y = 0; y < picture.height(); ++y) {
        const bool ink = rowHasInk(picture, y);
        if (ink && !inLine) {
            tops.push_back(y);
        }
        inLine = ink;
    }
    return tops;
}

int lastInkRow(const QImage& picture) {
    for (int y = picture.height() - 1; y >= 0; --y) {
        if (rowHasInk(picture, y)) {
            return y;
        }
    }
    return -1;
}

std::vector<int> lineSteps(const QImage& picture) {
    const std::vector<int> tops = inkLineTops(picture);
    std::vector<int> steps;
    // Tops 3, 20 and 37 give steps 17 and 17; fewer than two lines give no steps.
    for (std::size_t line = 1; line < tops.size(); ++line) {
        steps.push_back(tops[line] - tops[line - 1]);
    }
    return steps;
}

QString wordsOfCapitals(int words) {
    QStringList text;
    for (int word = 0; word < words; ++word) {
        text << QStringLiteral("HHHH");
    }
    return text.join(QLatin1Char(' '));
}

} // namespace qv::test
