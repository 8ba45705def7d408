#pragma once
// Per-language texts as data, and the one runner that applies them: a table is
// a list of steps, each naming a control of a window (or a slot of a program's
// text table) with its text in the six languages. Each program keeps its own
// tables and its own rule for turning a stored key or a list entry into a
// language; the runner only walks the steps.
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

class QWidget;

namespace qv {

// The six languages, in the order of every table's columns.
enum class Idioma { spanish, english, portuguese, deutsch, italian, french };

inline constexpr std::size_t kLanguageCount = 6;

// A step's text in each language, indexed by Idioma.
using LanguageTexts = std::array<const char*, kLanguageCount>;

enum class StepKind {
    caption,           // a label's, a button's or a menu item's caption
    captionThenSuffix, // the caption, then the run's suffix, nothing between
    address,           // the web address a link label opens
    message,           // a slot of the program's text table
    windowCaption,     // the window's own caption, in its title bar
    tooltip,           // the tip a control shows under the mouse
};

struct LanguageStep {
    StepKind kind;
    const char* window = nullptr;
    const char* control = nullptr;
    int slot = -1;
    bool variantOnly = false; // run only when the run asks for the variant's steps
    LanguageTexts texts{};
};

constexpr LanguageStep caption(const char* window, const char* control, const LanguageTexts& texts) {
    return {StepKind::caption, window, control, -1, false, texts};
}
constexpr LanguageStep captionThenSuffix(const char* window, const char* control,
                                         const LanguageTexts& texts) {
    return {StepKind::captionThenSuffix, window, control, -1, false, texts};
}
constexpr LanguageStep address(const char* window, const char* control, const LanguageTexts& texts) {
    return {StepKind::address, window, control, -1, false, texts};
}
constexpr LanguageStep windowCaption(const char* window, const LanguageTexts& texts) {
    return {StepKind::windowCaption, window, nullptr, -1, false, texts};
}
constexpr LanguageStep tooltip(const char* window, const char* control, const LanguageTexts& texts) {
    return {StepKind::tooltip, window, control, -1, false, texts};
}
constexpr LanguageStep message(int slot, const LanguageTexts& texts) {
    return {StepKind::message, nullptr, nullptr, slot, false, texts};
}
constexpr LanguageStep variantMessage(int slot, const LanguageTexts& texts) {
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

// The dynamic property, a QString, in which an address step leaves the web
// address that a link label opens when clicked.
inline constexpr char kAddressProperty[] = "direccion";

// How the runner reaches the program's windows. window() returns the window's
// one instance, creating and loading it when the program wants that; nullptr
// means the window cannot be had (the run ends there).
class LanguageWindows {
public:
    virtual ~LanguageWindows() = default;
    virtual QWidget* window(const QString& name) = 0;
};

// The step a run could not carry out: a window that could not be had, a
// control that is not on it, or a control without a caption.
struct FailedStep {
    QString window;
    QString control;
};

struct LanguageRun {
    Idioma idioma;
    LanguageWindows& windows;
    std::span<QString> messages; // where message steps write, by slot
    QString captionSuffix;       // what captionThenSuffix steps append
    bool variantSteps = false;   // whether variantOnly steps run
};

// Runs the steps in order. No step is guarded: the first that fails ends the
// run, leaving later captions and slots as they were, and is handed back.
std::optional<FailedStep> runLanguageSteps(std::span<const LanguageStep> steps, const LanguageRun& run);

} // namespace qv
