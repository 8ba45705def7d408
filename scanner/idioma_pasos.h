#pragma once
// The language tables as data: steps in the order every table runs them, each
// with its text in the six languages. The tables differ only in which text of
// a step they take.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace qv {

enum class StepKind {
    caption,            // a label's or a button's caption
    captionThenVersion, // the caption, then the signature version, nothing between
    address,            // the web address a link label opens
    message,            // a slot of the message table
};

// Indexed by Idioma: spanish, english, portuguese, deutsch, italian, french.
using LanguageTexts = std::array<const char*, 6>;

struct LanguageStep {
    StepKind kind;
    const char* window = nullptr;
    const char* control = nullptr;
    int slot = -1;
    bool qvguardOnly = false;
    LanguageTexts texts{};
};

constexpr LanguageStep caption(const char* window, const char* control, const LanguageTexts& texts) {
    return {StepKind::caption, window, control, -1, false, texts};
}
constexpr LanguageStep captionThenVersion(const char* window, const char* control,
                                          const LanguageTexts& texts) {
    return {StepKind::captionThenVersion, window, control, -1, false, texts};
}
constexpr LanguageStep address(const char* window, const char* control, const LanguageTexts& texts) {
    return {StepKind::address, window, control, -1, false, texts};
}
constexpr LanguageStep message(int slot, const LanguageTexts& texts) {
    return {StepKind::message, nullptr, nullptr, slot, false, texts};
}
// Only the device-scan build asks this one.
constexpr LanguageStep qvguardMessage(int slot, const LanguageTexts& texts) {
    return {StepKind::message, nullptr, nullptr, slot, true, texts};
}

// Joins text literals at compile time, so a step can hold a whole address as
// plain data.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> joinText(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, out.begin() + at), at += N - 1), ...);
    return out;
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
