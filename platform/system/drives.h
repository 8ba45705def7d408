#pragma once
// The drive table: letters, their host folders and their drive types.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::sys {

// Drive types as GetDriveTypeA reports them.
enum DriveType : int {
    UnknownDrive = 0,
    NoSuchDrive = 1,
    RemovableDrive = 2,
    FixedDrive = 3,
    RemoteDrive = 4,
    CdRomDrive = 5,
    RamDisk = 6,
};

struct Drive {
    char letter; // upper case, 'A' to 'Z'
    std::filesystem::path root;
    int type;
};

// The drive table: QUORVEX_DRIVES, else the file QUORVEX_DRIVES_FILE names, else the host's mounts. It
// is kept between calls until what it comes from changes: the variable's text, the drive file (any
// rewrite, however quick) or the mounts (the kernel's mark on /proc/self/mountinfo). Sorted by letter.
std::vector<Drive> drives();

// The drive of one letter (either case), if the table has it.
std::optional<Drive> findDrive(char letter);

// The same, whether or not the drive's folder is there: for a caller that looks at the folder anyway.
std::optional<Drive> configuredDrive(char letter);

// GetDriveTypeA for "E:", "E:\" or "e:": 1 when there is no such drive.
int driveType(std::string_view root);

// The volume label shown beside a letter: the name of the drive's host folder ("" for "/").
std::string volumeName(char letter);

// An entry of a table given by hand that cannot be read, and what is wrong with it.
struct DriveEntryProblem {
    std::string entry;
    std::string problem;
};

// A table given by hand: the drives its readable entries give, and the entries that cannot be read.
struct DriveTableText {
    std::vector<Drive> drives;
    std::vector<DriveEntryProblem> problems;
};

// A table in the form "C=/:3;E=/media/usb/STICK:2" (';' or line ends separate entries, the type after the
// last ':' may be left out for a fixed drive). An entry that cannot be read is left out and named among
// the problems; the first entry of a letter holds.
DriveTableText readDriveTable(std::string_view text);

// The drives of such a table alone.
std::vector<Drive> parseDriveTable(std::string_view text);

} // namespace qv::sys
