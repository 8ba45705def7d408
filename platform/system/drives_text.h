#pragma once
// The report of a drive table given by hand whose entries cannot all be read.

#include "platform/system/drives.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

// The lines that tell a tester which entries of a table given by hand were left out and why, one a
// problem, naming where the table came from ("QUORVEX_DRIVES", or the drive file).
std::string unreadableEntriesReport(std::string_view source, const std::vector<DriveEntryProblem>& problems);

// Writes the report of a table's problems to the stream (standard error), once for each distinct text of
// each source in the life of the process: the table is read again at every change, and a tester should
// hear of a bad entry once, not at every query.
class UnreadableEntriesReporter {
public:
    explicit UnreadableEntriesReporter(std::FILE* stream) : stream_(stream) {}
    void report(std::string_view source, std::string_view text,
                const std::vector<DriveEntryProblem>& problems);

private:
    std::FILE* stream_;
    std::vector<std::size_t> reported_;
};

} // namespace qv::sys
