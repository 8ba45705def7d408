#include "platform/desktop/modal_loop.h"

#include <QEvent>

namespace qv {

ModalLoop::ModalLoop(QWidget* window) : window_(window) {
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, &loop_, &QEventLoop::quit);
}

ModalLoop::~ModalLoop() {
    if (window_) {
        window_->removeEventFilter(this);
    }
}

void ModalLoop::run() {
    if (window_ && window_->isVisible()) {
        loop_.exec(QEventLoop::DialogExec);
    }
}

bool ModalLoop::eventFilter(QObject* watched, QEvent* event) {
    // A minimised window is hidden by the system (a spontaneous hide) but stays
    // on show as far as the program is concerned.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous()) {
        loop_.quit();
    }
    return false;
}

} // namespace qv
