// Cargar_Idioma: the key's language, then the scanner's step groups in table order.
#include "scanner/idioma.h"

#include "detection/firmas.h"
#include "scanner/idioma_tablas.h"

namespace qv {
namespace {

// Every table runs the same groups in the same order; the scan window and the
// alert panel get created in between, when their first step comes.
using StepGroup = std::span<const LanguageStep> (*)();
constexpr StepGroup kTableOrder[] = {
    frmindexLinkAndPageSteps, updateMessageSteps, frmindexScanPageSteps, frmscanSteps,
    frmpanelThreatSteps,      scanMessageSteps,   frmpanelSamplesSteps,  signatureAgeMessageSteps,
    deviceQuestionSteps,
};

} // namespace

Idioma languageOfKey(const QString& key) {
    for (std::size_t i = 0; i < kLanguageKeys.size(); ++i) {
        if (key == QLatin1StringView(kLanguageKeys[i])) {
            return static_cast<Idioma>(i);
        }
    }
    return Idioma::english;
}

QString languageKey(Idioma idioma) {
    return QString::fromLatin1(kLanguageKeys[static_cast<std::size_t>(idioma)]);
}

std::optional<FailedStep> applyLanguage(Idioma idioma, LanguageWindows& windows, Mensajes& mensajes,
                                        ScannerBuild build) {
    const LanguageRun run{idioma, windows, mensajes, QString::fromStdString(firmas::Version_Firmas()),
                          build == ScannerBuild::qvguard};
    for (StepGroup group : kTableOrder) {
        if (auto failed = runLanguageSteps(group(), run)) {
            return failed;
        }
    }
    return std::nullopt;
}

std::optional<FailedStep> Cargar_Idioma(const QString& key, LanguageWindows& windows, Mensajes& mensajes,
                                        ScannerBuild build) {
    return applyLanguage(languageOfKey(key), windows, mensajes, build);
}

} // namespace qv
