#pragma once
// The install menu's six languages as data: the steps every language method
// runs, setting the window caption and the texts of its four controls.
#include "platform/desktop/language_steps.h"

#include <span>

namespace qv::menu {

inline constexpr char kFrmmenu[] = "frmmenu";

std::span<const LanguageStep> pasosDeIdioma();

} // namespace qv::menu
