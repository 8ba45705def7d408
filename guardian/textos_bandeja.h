#pragma once
// What the tray window's language methods set, as data: the tooltip and the
// close question, and the captions of eight menu items.
#include "platform/desktop/language_steps.h"

#include <span>

namespace qv::guardian {

// The slots of the tray window's two texts.
inline constexpr int kTextoIcono = 0;     // the tray tooltip
inline constexpr int kPreguntaCerrar = 1; // the close question
inline constexpr int kTextosBandeja = 2;

// The window the caption steps name; its menu items are found by objectName.
inline constexpr char kVentana[] = "fmrguardiantr";

// The tooltip and the close question.
std::span<const LanguageStep> textosBandeja();
// The captions of blog, web, soporte, colabora, terminar, abrirguardian,
// actualizar and ocultar, in the order the methods set them. The spanish method
// leaves the menu as designed.
std::span<const LanguageStep> captionsMenu();

} // namespace qv::guardian
