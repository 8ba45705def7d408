// Cargar_Idioma and the one routine that runs a language table's steps.
#include "scanner/idioma.h"

#include "detection/firmas.h"
#include "scanner/idioma_pasos.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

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

QString stepText(const LanguageStep& step, Idioma idioma) {
    QString text = QString::fromUtf8(step.texts[static_cast<std::size_t>(idioma)]);
    if (step.kind == StepKind::captionThenVersion) {
        text += QString::fromStdString(firmas::Version_Firmas());
    }
    return text;
}

// Labels and buttons (GlowButton is a QAbstractButton) both carry their
// caption in the "text" property; a control without one cannot take a caption.
bool setCaption(QObject& control, const QString& text) {
    if (control.metaObject()->indexOfProperty("text") < 0) {
        return false;
    }
    return control.setProperty("text", text);
}

bool applyControlStep(const LanguageStep& step, const QString& text, LanguageWindows& windows) {
    QWidget* window = windows.window(QString::fromLatin1(step.window));
    if (window == nullptr) {
        return false;
    }
    QObject* control = window->findChild<QObject*>(QString::fromLatin1(step.control));
    if (control == nullptr) {
        return false;
    }
    if (step.kind == StepKind::address) {
        control->setProperty(kAddressProperty, text);
        return true;
    }
    return setCaption(*control, text);
}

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
    for (StepGroup group : kTableOrder) {
        for (const LanguageStep& step : group()) {
            if (step.qvguardOnly && build != ScannerBuild::qvguard) {
                continue;
            }
            const QString text = stepText(step, idioma);
            if (step.kind == StepKind::message) {
                mensajes.at(static_cast<std::size_t>(step.slot)) = text;
            } else if (!applyControlStep(step, text, windows)) {
                return FailedStep{QString::fromLatin1(step.window), QString::fromLatin1(step.control)};
            }
        }
    }
    return std::nullopt;
}

std::optional<FailedStep> Cargar_Idioma(const QString& key, LanguageWindows& windows, Mensajes& mensajes,
                                        ScannerBuild build) {
    return applyLanguage(languageOfKey(key), windows, mensajes, build);
}

} // namespace qv
