#include "platform/desktop/window_place.h"

#include <QScreen>
#include <QWidget>

namespace qv {

void centreOnOwner(QWidget& window, const QWidget* owner) {
    const QRect around = owner != nullptr && owner != &window ? owner->frameGeometry()
                         : window.screen() != nullptr         ? window.screen()->availableGeometry()
                                                              : QRect();
    if (around.isValid()) {
        window.move(around.center() - window.rect().center());
    }
}

} // namespace qv
