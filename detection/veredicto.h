#pragma once
// The verdict every judging function gives: a threat name ("Worm/AutoRun.uff"),
// "GoodWare" for a known clean file, or "Desconocido (Nueva Amenaza)".
#include <string>
#include <string_view>

namespace qv {

using Veredicto = std::string;

namespace verdicts {
inline constexpr std::string_view kUnknown = "Desconocido (Nueva Amenaza)";
inline constexpr std::string_view kGoodWare = "GoodWare";
} // namespace verdicts

// Verdicts are compared as whole texts, case-sensitively.
inline bool isThreat(std::string_view verdict) {
    return verdict != verdicts::kUnknown && verdict != verdicts::kGoodWare;
}

} // namespace qv
