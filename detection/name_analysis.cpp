/*
 * Judges a file by its name and size, and a folder by whether it is a recycle bin. A name found in
 * the rule table decides alone; only names that match no rule get the screen-saver check.
 */
#include "detection/firmas.h"

#include "detection/lower_case.h"
#include "detection/name_rules.h"

#include <algorithm>
#include <array>

namespace qv::firmas {
namespace {

struct SizeWindow {
    std::int64_t above;
    std::int64_t below;

    // Both bounds are excluded: the window {77820, 77830} holds the sizes 77821 to 77829.
    bool holds(std::int64_t size) const { return size > above && size < below; }
};

// Screen savers of two sizes that no name rule knows.
constexpr std::string_view kScreenSaverEnding = ".scr";
constexpr std::array<SizeWindow, 2> kScreenSaverSizes = {{{77820, 77830}, {81910, 81930}}};
constexpr std::string_view kScreenSaverVerdict = "Tr/Ghost.GENERIC-ONE";

constexpr std::array<std::string_view, 2> kRecycleBins = {"recycled\\", "recycler\\"};
constexpr std::string_view kRecycleBinVerdict = "Tr/Magania.HEURISTIC-ONE";

} // namespace

Veredicto Analizar_Nombre(std::string& nombre, std::int64_t tamano) {
    // Lowercases the caller's string too, so the caller sees the name changed after the call.
    lowerCaseInPlace(nombre);
    const auto rules = nameRules();
    // The first rule whose name equals the whole lowercased name wins. The rule names therefore
    // have to be lowercase to match at all.
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [&nombre](const NameRule& r) { return r.name == nombre; });
    if (rule != rules.end()) {
        // A known name outside its window gives the unknown verdict at once; the screen-saver
        // check below is not tried for it.
        const bool inWindow = SizeWindow{rule->sizeAbove, rule->sizeBelow}.holds(tamano);
        return Veredicto(inWindow ? rule->verdict : verdicts::kUnknown);
    }
    const bool screenSaverSize = std::any_of(kScreenSaverSizes.begin(), kScreenSaverSizes.end(),
                                             [tamano](const SizeWindow& w) { return w.holds(tamano); });
    // Both conditions must hold: a .scr of 77825 bytes matches, a .exe of the same size does not.
    if (nombre.ends_with(kScreenSaverEnding) && screenSaverSize) {
        return Veredicto(kScreenSaverVerdict);
    }
    return Veredicto(verdicts::kUnknown);
}

Veredicto Analizar_Papelera(std::string& carpeta) {
    lowerCaseInPlace(carpeta);
    // Whole-text match that includes the trailing backslash, so "recycled" without it is not a
    // recycle bin.
    const bool recycleBin =
        std::find(kRecycleBins.begin(), kRecycleBins.end(), carpeta) != kRecycleBins.end();
    return Veredicto(recycleBin ? kRecycleBinVerdict : verdicts::kUnknown);
}

} // namespace qv::firmas
