#pragma once
// autorun.inf files that run past the most of an autorun.inf a check reads, and what a check finds in each:
// a line that begins within that much is read whole (up to a line's bound), wherever it ends; a line that
// begins past it is never read. Zeros are holes, so the files take no room on the disk. The boot check,
// qvguard's device check and the WARDSWEEP watch share the table.
#include "platform/system/files.h"
#include "scan/autorun_target.h"
#include "scan/vacuna.h"
#include "tests/support/huge_file.h"
#include "tests/support/temp_drive.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {

// What the check makes of a file, its lines read as they stand.
enum class AutorunFinding {
    // A line names evil.exe, in the root: its threat page (the watch shows it as well).
    Threat,
    // A line names a file that is not there: the completion page, and the file stays as it is (the watch
    // does nothing).
    MissingTarget,
    // No line names a target: the completion page and the vaccine (the watch vaccinates without a page).
    NoTarget,
};

// A head, a run of one filler byte and a tail, as writeHugeFile lays them out.
struct CappedAutorun {
    const char* name;
    std::string head;
    char filler;
    std::uint64_t fillerSize;
    std::string tail;
    AutorunFinding finding;

    std::uintmax_t size() const { return head.size() + fillerSize + tail.size(); }
};

inline void PrintTo(const CappedAutorun& file, std::ostream* out) {
    *out << file.name;
}

inline std::string cappedAutorunName(const ::testing::TestParamInfo<CappedAutorun>& info) {
    return info.param.name;
}

inline std::vector<CappedAutorun> cappedAutoruns() {
    constexpr std::uint64_t kCap = kAutorunReadLimit;
    const std::string comment = "[AutoRun]\r\n;";
    const std::string target = "\r\nopen=evil.exe";
    // The line (and its CR LF) after a comment of zeros, begun that many bytes from the first byte past the
    // cap: before it when negative.
    const auto lineBegunAt = [&](const char* name, std::int64_t fromCap, const std::string& line,
                                 AutorunFinding finding) {
        const auto begin = static_cast<std::uint64_t>(static_cast<std::int64_t>(kCap) + fromCap);
        return CappedAutorun{name,   comment, '\0', begin - comment.size() - 2, "\r\n" + line + "\r\n",
                             finding};
    };
    const std::string open = "open=evil.exe";
    const std::string pastTheLineBound(sys::kMaxLineLength + 8000, 'x');
    return {
        {"the_target_within_the_cap", "[AutoRun]\r\nopen=evil.exe\r\n;", '\0', kCap, "",
         AutorunFinding::Threat},
        {"the_target_past_the_cap", comment, '\0', kCap - comment.size(), target + "\r\n",
         AutorunFinding::NoTarget},
        {"line_ends_past_the_cap", "", '\r', kCap, "open=evil.exe\r\n", AutorunFinding::NoTarget},
        {"an_overlong_line_then_the_target_within_the_cap", comment, '\0', kCap - comment.size() - 64,
         target + "\r\n" + std::string(64, ';'), AutorunFinding::Threat},
        // The line names evil.exe.bak, which is not there.
        {"a_target_line_across_the_cap", comment, '\0', kCap - comment.size() - target.size(),
         target + ".bak\r\n", AutorunFinding::MissingTarget},
        lineBegunAt("the_cap_inside_open", -3, open, AutorunFinding::Threat),
        lineBegunAt("the_cap_inside_the_name", -8, open, AutorunFinding::Threat),
        lineBegunAt("the_cap_before_the_last_character", -12, open, AutorunFinding::Threat),
        lineBegunAt("the_cap_at_the_line_end", -13, open, AutorunFinding::Threat),
        lineBegunAt("a_line_begun_on_the_last_byte_of_the_cap", -1, open, AutorunFinding::Threat),
        lineBegunAt("a_line_begun_one_byte_past_the_cap", 0, open, AutorunFinding::NoTarget),
        // A NUL ends the name, as it ends it for Windows.
        lineBegunAt("zeros_across_the_cap_and_the_line_bound", -8, open + std::string(40000, '\0'),
                    AutorunFinding::Threat),
        // The line is read up to its bound; its name, with or without the rest, is too long to be a file's.
        lineBegunAt("a_name_across_the_cap_and_the_line_bound", -8, open + pastTheLineBound,
                    AutorunFinding::MissingTarget),
        // The line after a line that runs past the cap begins past it.
        lineBegunAt("a_long_line_across_the_cap_then_the_target", -100, ";" + std::string(1000, 'x') + target,
                    AutorunFinding::NoTarget),
        lineBegunAt("an_overlong_line_across_the_cap_then_the_target", -100, ";" + pastTheLineBound + target,
                    AutorunFinding::NoTarget),
    };
}

// The file as autorun.inf in the drive's root, with the target it may name.
inline void writeCappedAutorun(const TempDrive& drive, const CappedAutorun& file) {
    writeHugeFile(drive.hostPath(QStringLiteral("autorun.inf")), file.head, file.filler, file.fillerSize,
                  file.tail);
    drive.write(QStringLiteral("evil.exe"), "MZ not a known program");
}

// The bytes of the vaccine as it is written over autorun.inf.
inline QByteArray vaccineBytes() {
    QByteArray text;
    for (const char* line : kVacuna) {
        text += QByteArray(line) + "\r\n";
    }
    return text;
}

// Whether autorun.inf is still the file the table laid out, not the vaccine or anything else written over
// it.
inline bool autorunLeftAsWritten(const TempDrive& drive, const CappedAutorun& file) {
    return std::filesystem::file_size(drive.hostPath(QStringLiteral("autorun.inf"))) == file.size();
}

} // namespace qv::test
