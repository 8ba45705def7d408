#pragma once
// The scanner's language tables as data: groups of steps in the order every
// table runs them, each step with its text in the six languages. The tables
// differ only in which text of a step they take.
#include "platform/desktop/language_steps.h"

#include <span>

namespace qv {

// Only the device-scan build asks this one.
constexpr LanguageStep qvguardMessage(int slot, const LanguageTexts& texts) {
    return variantMessage(slot, texts);
}

// The groups of steps, one per window region or message block; idioma.cpp
// runs them in the tables' order.
std::span<const LanguageStep> frmindexLinkAndPageSteps(); // links, menu, about, tools, samples,
                                                          // quarantine, updates pages
std::span<const LanguageStep> frmindexScanPageSteps();
std::span<const LanguageStep> frmscanSteps();
std::span<const LanguageStep> frmpanelThreatSteps(); // threat and completion pages
std::span<const LanguageStep> frmpanelSamplesSteps();
std::span<const LanguageStep> updateMessageSteps();       // slots 0 to 3
std::span<const LanguageStep> scanMessageSteps();         // slots 4 to 15
std::span<const LanguageStep> signatureAgeMessageSteps(); // slot 16
std::span<const LanguageStep> deviceQuestionSteps();      // slot 17

} // namespace qv
