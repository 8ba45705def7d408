#pragma once
// The house push button that every window's commands use: the raised silver
// GlowButton on the button grey, captioned in the designed Tahoma.
#include "platform/desktop/glow_button.h"

#include <QRect>

namespace qv {

GlowButton* houseButton(QWidget* parent, const char* name, const QRect& twips);

} // namespace qv
