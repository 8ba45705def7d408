#pragma once
// The wizard's six languages as data: the steps every language method runs,
// setting the window caption, the three buttons' captions, the two tooltips
// and the message table. Blanks, line ends and the joins of the texts are
// the program's own: they are shown as they stand.
#include "platform/desktop/language_steps.h"

#include <QString>
#include <optional>
#include <span>

namespace qv::usb {

inline constexpr char kFrmindex[] = "frmindex";
inline constexpr std::size_t kMensajes = 18;

std::span<const LanguageStep> pasosDeIdioma();

// A picker entry and what it selects: the language of the wizard's methods
// and the key the language file gets.
struct EntradaIdioma {
    const char* entrada;
    Idioma idioma;
    const char* clave;
};

// The picker's entries, in the order the list shows them.
std::span<const EntradaIdioma> entradasDelSelector();

// The entry's language, compared exactly (case and all) with "Spanish",
// "French", "English", "Italian", "Portuguese" and "Deutsch"; none for any
// other text.
std::optional<EntradaIdioma> idiomaDeEntrada(const QString& entrada);

} // namespace qv::usb
