#include "scan/autorun_target.h"

#include "platform/system/files.h"

#include <string_view>

namespace qv {
namespace {

constexpr std::string_view kOpen = "open";
constexpr std::string_view kShellOpen = "shellopen=";

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

// The rest of the line after its key, untrimmed. A NUL ends it, as it ends the
// name in every Windows call that takes the text.
std::string targetOf(const std::string& line, std::size_t from) {
    if (line.size() <= from) {
        return {};
    }
    const std::string_view rest = std::string_view(line).substr(from);
    return std::string(rest.substr(0, rest.find('\0')));
}

} // namespace

// The layer keeps at most a Windows path's length of each line, so a device's
// file can be huge, binary or endless on one line without the reader keeping
// more than that; and it begins no line past the limit, so neither a line
// without end nor a run of line ends takes longer than the limit's bytes and one
// line's. A line begun within the limit is read whole: a worm that pads its file
// until the open line straddles the limit is caught as it is without the padding.
std::optional<std::string> autorunTarget(sys::FileReader& reader) {
    reader.limitToLinesBeginningWithin(kAutorunReadLimit);
    while (const std::optional<std::string> line = reader.readLine()) {
        if (startsWithIgnoringCase(*line, kOpen)) {
            // "open" and one more character, whatever it is.
            return targetOf(*line, kOpen.size() + 1);
        }
        if (startsWithIgnoringCase(*line, kShellOpen)) {
            return targetOf(*line, kShellOpen.size());
        }
    }
    return std::nullopt;
}

} // namespace qv
