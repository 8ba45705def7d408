// Any bytes as a device's autorun.inf: the boot check's reader never crashes,
// reads nothing past the file nor more than a line past the read limit, and finds
// the target that a plain reading of the line rules finds: lines end at CR or CR
// LF (a lone LF stays in its line), a line that begins past the limit is never
// read, one that begins before it is read whole up to the line bound, the first
// line beginning "open" (any case) gives what follows its fifth character, the
// first beginning "shellopen=" what follows its tenth.
#include "platform/system/files.h"
#include "scan/autorun_target.h"
#include "tests/fuzz/block_edge.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/fuzz_drive.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> linesOf(std::string_view file) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r') {
            lines.push_back(file.substr(start, i - start));
            if (i + 1 < file.size() && file[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back(file.substr(start));
    return lines;
}

bool beginsWith(std::string_view line, std::string_view lowerPrefix) {
    if (line.size() < lowerPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lowerPrefix[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> expectedTarget(std::string_view file) {
    for (std::string_view line : linesOf(file)) {
        if (line.data() - file.data() >= qv::kAutorunReadLimit) {
            break;
        }
        line = line.substr(0, qv::sys::kMaxLineLength);
        std::size_t from = 0;
        if (beginsWith(line, "open")) {
            from = 5;
        } else if (beginsWith(line, "shellopen=")) {
            from = 10;
        } else {
            continue;
        }
        const std::string_view target = line.size() > from ? line.substr(from) : std::string_view();
        return std::string(target.substr(0, target.find('\0')));
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qv::fuzz::FuzzDrive drive;
    const std::string_view input = qv::fuzz::bytesOf(data, size);
    const std::string file = qv::fuzz::fileNearLineLimit(
        qv::fuzz::fileNearLineBound(qv::fuzz::fileNearBlockEdge(input, 64 * 1024, "\r"),
                                    qv::sys::kMaxLineLength, "open="),
        qv::kAutorunReadLimit, "\r");
    const std::string path = drive.writeRootFile("autorun.inf", file);

    auto reader = qv::sys::FileReader::open(path);
    qv::fuzz::check(reader.has_value(), "the file just written opens");
    const std::optional<std::string> found = qv::autorunTarget(*reader);
    qv::fuzz::check(!reader->failed(), "the file reads without error");
    qv::fuzz::check(reader->position() <= static_cast<std::int64_t>(file.size()),
                    "nothing is read past the file");
    qv::fuzz::check(reader->position() <=
                        qv::kAutorunReadLimit + static_cast<std::int64_t>(qv::sys::kMaxLineLength),
                    "nothing is read more than a line past the limit");
    qv::fuzz::check(found == expectedTarget(file), "the target is the one the line rules give");
    return 0;
}
