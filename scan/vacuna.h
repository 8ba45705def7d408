#pragma once
#include <array>

namespace qv {

struct Contexto;

// The harmless autorun.inf that replaces an existing one, line by line.
inline constexpr std::array<const char*, 3> kVacuna = {
    "[AutoRun]",
    "icon=quorvex.ico",
    "; este archivo no es un virus / not is a virus this file",
};

// Replaces the autorun.inf of carpeta_programa by the vaccine (hidden, system,
// read-only) when one exists; never creates one and reports nothing. Sets existe.
void Vacunar(Contexto& contexto);

} // namespace qv
