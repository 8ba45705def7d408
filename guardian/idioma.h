#pragma once
// The guardian's languages as its picker lists them. The chosen entry selects
// the language methods of the tray window and of the update window, and its
// lower-case text is the key written to the language file for qvguard.
#include "platform/desktop/language_steps.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::guardian {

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
