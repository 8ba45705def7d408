/*
 * Centres a window on the primary screen's available area or on its owner's frame, by aligning the
 * two rectangles' centres.
 */
#include "platform/desktop/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qv {
namespace {

void centreOn(QWidget& window, const QRect& around) {
    window.move(around.center() - window.rect().center());
}

} // namespace

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        centreOn(*window, screen->availableGeometry());
    }
}

void centreOnOwner(QWidget& window, const QWidget* owner) {
    // A window passed as its own owner falls back to the screen.
    if (owner != nullptr && owner != &window) {
        centreOn(window, owner->frameGeometry());
    } else {
        centreOnScreen(&window);
    }
}

} // namespace qv
