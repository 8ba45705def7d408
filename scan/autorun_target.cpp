#include "scan/autorun_target.h"

#include "platform/system/files.h"

#include <array>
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

// Reads the file's lines (each ends at CR or CR LF; a lone LF stays in its
// line) until one begins with "open" or "shellopen=", in any case, and gives
// that line's target text. Lines are judged by their first ten bytes, so a
// device's file can be huge, binary or endless on one line without the reader
// keeping more than the line it is after.
class OpenLineFinder {
public:
    std::optional<std::string> find(sys::FileReader& reader) {
        std::array<char, 64 * 1024> buffer{};
        while (true) {
            const std::size_t count = reader.read(buffer.data(), buffer.size());
            for (std::size_t i = 0; i < count; ++i) {
                if (take(buffer[i])) {
                    return target();
                }
            }
            if (count < buffer.size()) {
                // The last line needs no line end.
                return endLine() ? std::optional(target()) : std::nullopt;
            }
        }
    }

private:
    enum class Verdict { Undecided, Other, Open, ShellOpen };

    // One byte of the file; true when a matching line has just ended.
    bool take(char byte) {
        if (afterCarriageReturn_ && byte == '\n') {
            afterCarriageReturn_ = false;
            return false;
        }
        afterCarriageReturn_ = byte == '\r';
        if (byte == '\r') {
            return endLine();
        }
        if (verdict_ == Verdict::Other) {
            return false;
        }
        line_ += byte;
        if (verdict_ == Verdict::Undecided) {
            judge(false);
        }
        return false;
    }

    // Ends the current line; true when it is the one sought.
    bool endLine() {
        if (verdict_ == Verdict::Undecided) {
            judge(true);
        }
        const bool found = verdict_ == Verdict::Open || verdict_ == Verdict::ShellOpen;
        if (!found) {
            line_.clear();
            verdict_ = Verdict::Undecided;
        }
        return found;
    }

    void judge(bool lineEnded) {
        if (startsWithIgnoringCase(line_, kOpen)) {
            verdict_ = Verdict::Open;
        } else if (startsWithIgnoringCase(line_, kShellOpen)) {
            verdict_ = Verdict::ShellOpen;
        } else if (lineEnded || line_.size() >= kShellOpen.size()) {
            verdict_ = Verdict::Other;
        }
    }

    // The rest of the line after "open" and one more character, or after
    // "shellopen=", untrimmed.
    std::string target() const {
        const std::size_t from = verdict_ == Verdict::Open ? kOpen.size() + 1 : kShellOpen.size();
        return line_.size() > from ? line_.substr(from) : std::string();
    }

    std::string line_;
    Verdict verdict_ = Verdict::Undecided;
    bool afterCarriageReturn_ = false;
};

} // namespace

std::optional<std::string> autorunTarget(sys::FileReader& reader) {
    return OpenLineFinder().find(reader);
}

} // namespace qv
