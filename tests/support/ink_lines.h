#pragma once
// The lines of text a control draws, read from its pixels: the control is
// drawn alone on a transparent ground, and each band of rows that holds ink
// is a line.
#include <QImage>
#include <QString>
#include <vector>

class QWidget;

namespace qv::test {

// The control as it draws itself, without its window's ground.
QImage drawnAlone(QWidget& control);

// The first row of each band of rows holding a pixel that is not fully
// transparent, from the top.
std::vector<int> inkLineTops(const QImage& picture);

// The last row holding a pixel that is not fully transparent; -1 for none.
int lastInkRow(const QImage& picture);

// How far each line of ink stands below the one above it.
std::vector<int> lineSteps(const QImage& picture);

// Words of capitals alone: every line of them has its ink from the capitals'
// top to the baseline, so the step from one line's ink to the next is the
// step from one line to the next.
QString wordsOfCapitals(int words);

} // namespace qv::test
