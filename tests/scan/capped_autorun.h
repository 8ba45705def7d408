#pragma once
// autorun.inf files that run just past the most of an autorun.inf a check reads, and what a check finds in
// each: a line begun before that point ends there, and whatever lies after it is never read. Zeros are
// holes, so the files take no room on the disk. The boot check, qvguard's device check and the WARDSWEEP
// watch share the table.
#include "scan/autorun_target.h"
#include "scan/vacuna.h"
#include "tests/support/huge_file.h"
#include "tests/support/temp_drive.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {

// A head, a run of one filler byte and a tail, as writeHugeFile lays them out.
struct CappedAutorun {
    const char* name;
    std::string head;
    char filler;
    std::uint64_t fillerSize;
    std::string tail;
    // Whether the check finds the target, evil.exe in the root; otherwise the file counts as naming none.
    bool targetFound;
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
    return {
        {"the_target_within_the_cap", "[AutoRun]\r\nopen=evil.exe\r\n;", '\0', kCap, "", true},
        {"the_target_past_the_cap", comment, '\0', kCap - comment.size(), target + "\r\n", false},
        {"line_ends_past_the_cap", "", '\r', kCap, "open=evil.exe\r\n", false},
        {"an_overlong_line_then_the_target_within_the_cap", comment, '\0', kCap - comment.size() - 64,
         target + "\r\n" + std::string(64, ';'), true},
        // The line is read up to the cap, which cuts ".bak" off the name.
        {"a_target_line_across_the_cap", comment, '\0', kCap - comment.size() - target.size(),
         target + ".bak\r\n", true},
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

} // namespace qv::test
