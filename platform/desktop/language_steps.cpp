/*
 * Walks a step table and turns each step into its text in the run's language. Each text goes to a
 * message slot, a window's title, or a named control's property. Steps run in order, and the first
 * failure stops the walk, so the steps before it stay applied.
 */
#include "platform/desktop/language_steps.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

namespace qv {
namespace {

QString stepText(const LanguageStep& step, const LanguageRun& run) {
    QString text = QString::fromUtf8(step.texts[static_cast<std::size_t>(run.idioma)]);
    if (step.kind == StepKind::captionThenSuffix) {
        text += run.captionSuffix;
    }
    return text;
}

// Labels, buttons and menu items all carry their caption in the "text"
// property, and widgets and menu items their tip in "toolTip"; a control
// without the property cannot take the text.
bool setTextProperty(QObject& control, const char* property, const QString& text) {
    // indexOfProperty finds declared properties only, so a dynamic property of that name does not
    // count.
    if (control.metaObject()->indexOfProperty(property) < 0) {
        return false;
    }
    return control.setProperty(property, text);
}

bool applyControlStep(const LanguageStep& step, const QString& text, LanguageWindows& windows) {
    QWidget* window = windows.window(QString::fromLatin1(step.window));
    if (window == nullptr) {
        return false;
    }
    if (step.kind == StepKind::windowCaption) {
        window->setWindowTitle(text);
        return true;
    }
    // Found by object name anywhere under the window, not only among its direct children.
    QObject* control = window->findChild<QObject*>(QString::fromLatin1(step.control));
    if (control == nullptr) {
        return false;
    }
    if (step.kind == StepKind::address) {
        // A dynamic property, so any control can store it, and the step counts as done.
        control->setProperty(kAddressProperty, text);
        return true;
    }
    return setTextProperty(*control, step.kind == StepKind::tooltip ? "toolTip" : "text", text);
}

} // namespace

std::optional<FailedStep> runLanguageSteps(std::span<const LanguageStep> steps, const LanguageRun& run) {
    for (const LanguageStep& step : steps) {
        if (step.variantOnly && !run.variantSteps) {
            continue;
        }
        const QString text = stepText(step, run);
        if (step.kind == StepKind::message) {
            // The slot must lie within run.messages, which is not checked here; message steps need
            // no window.
            run.messages[static_cast<std::size_t>(step.slot)] = text;
        } else if (!applyControlStep(step, text, run.windows)) {
            return FailedStep{QString::fromLatin1(step.window), QString::fromLatin1(step.control)};
        }
    }
    return std::nullopt;
}

} // namespace qv
