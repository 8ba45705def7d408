#pragma once
// The scanner's own pictures, drawn once and kept: the main window's background
// with its banner and menu column, the pages' background and pictures and the
// scan choices' icons.
#include <QList>
#include <QPixmap>
#include <QSize>

namespace qv::artwork {

// The six pages of the main window, each with its 48 x 48 picture.
enum class Page { Escaner, Actualizaciones, Cuarentena, Muestras, Herramientas, Acercade };
// The four choices of the scan page, each with its 24 x 24 icon.
enum class Choice { Arranque, Completo, Personalizado, Wardsweep };

// The main window's surface: dark banner on top, the menu column on the left,
// the forum strip at the bottom, white where the pages lie. `menuTops` are the
// menu labels' tops in pixels, each of which gets a bullet.
QPixmap mainBackground(QSize size, const QList<int>& menuTops);
// Behind every page.
QPixmap pageBackground(QSize size);
QPixmap pagePicture(Page page);
QPixmap choiceIcon(Choice choice);
// The about page's picture: the program's name, its shield and the rights line.
QPixmap aboutPicture(QSize size);
} // namespace qv::artwork
