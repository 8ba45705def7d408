#pragma once
// The scanner's languages: the language key, the dispatcher Cargar_Idioma and
// the six language tables, which fill the message table and set the captions
// of the scanner's three windows.
#include "platform/desktop/language_steps.h"

#include <QString>
#include <array>
#include <optional>

namespace qv {

// The stored key of each language, indexed by Idioma; a key is compared with
// them in that order.
inline constexpr std::array<const char*, 6> kLanguageKeys = {"spanish", "english", "portuguese",
                                                             "deutsch", "italian", "french"};

// The language a key selects: the whole text, case-sensitive, untrimmed; any
// other text ("", "Spanish", "spanish " ...) selects english.
Idioma languageOfKey(const QString& key);
QString languageKey(Idioma idioma);

// Which scanner build runs the table: qvguard also gets the device question
// (message 17); quorvex leaves that slot empty.
enum class ScannerBuild { quorvex, qvguard };

// The names the tables address the windows by; every control is found below
// its window by its objectName. The scan window and the alert panel do not
// exist before the tables run: the first step naming one of them creates and
// loads it, hidden, and it stays loaded.
inline constexpr char kFrmindex[] = "frmindex";
inline constexpr char kFrmscan[] = "frmscan";
inline constexpr char kFrmpanel[] = "frmpanel";

using Mensajes = std::array<QString, 21>;

// Runs the table of the language `key` selects. A table guards none of its
// steps: the first step that fails ends it, leaving later captions and
// message slots as they were, and is handed back so the caller's start-up can
// go on with its next step.
std::optional<FailedStep> Cargar_Idioma(const QString& key, LanguageWindows& windows, Mensajes& mensajes,
                                        ScannerBuild build = ScannerBuild::quorvex);

// Runs one language's table (Cargar_Idioma without the key).
std::optional<FailedStep> applyLanguage(Idioma idioma, LanguageWindows& windows, Mensajes& mensajes,
                                        ScannerBuild build = ScannerBuild::quorvex);

} // namespace qv
