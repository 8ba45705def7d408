/*
 * Hands each remedy step the threat's file, held only while its path still names the judged file,
 * after a per-thread test call.
 */
#include "scan/remedy_steps.h"

#include "scan/remedy_step_hook.h"

#include <utility>

namespace qv {
namespace {

// Kept per thread, so a hook set by a test fires only for remedies run on that thread.
thread_local std::function<void(RemedyStep)> remedyStepHook;

} // namespace

void setRemedyStepHookForTests(std::function<void(RemedyStep step)> hook) {
    remedyStepHook = std::move(hook);
}

std::optional<sys::HeldFile> holdForStep(RemedyStep step, const QString& ruta,
                                         const std::optional<sys::FileIdentity>& judged) {
    if (remedyStepHook) {
        remedyStepHook(step);
    }
    // With no judged identity, no step gets a file.
    return judged ? sys::HeldFile::ifNamedBy(ruta.toStdString(), *judged) : std::nullopt;
}

} // namespace qv
