#pragma once
// The guardian's six languages. The picker lists them by their entry texts; the
// chosen entry selects the language methods of the tray window and of the
// update window, and its lower-case text is the key written to the language
// file for qvguard.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv::guardian {

// In the order of the windows' language methods.
enum class Idioma { spanish, english, portuguese, french, italian, deutsch };
inline constexpr std::size_t kIdiomas = 6;

// Texts of one kind in the six languages, indexed by Idioma.
using TextosPorIdioma = std::array<const char*, kIdiomas>;

constexpr std::size_t indice(Idioma idioma) {
    return static_cast<std::size_t>(idioma);
}

// The picker's entries, unsorted, in the order it lists them.
QStringList entradasIdioma();

// The language an entry's text names, compared exactly (case-sensitive, whole
// text); none for any other text.
std::optional<Idioma> idiomaDeEntrada(const QString& entrada);

// The language the guardian runs in for the picker's text: the entry's language,
// else English, as the scanner falls back to English, so the tooltip, the close
// question and the popups never stay empty.
Idioma idiomaAplicado(const QString& entrada);

} // namespace qv::guardian
