#include "platform/system/drives.h"

#include "platform/system/drive_root.h"
#include "platform/system/drives_mounts.h"
#include "platform/system/drives_text.h"
#include "platform/system/drives_watch.h"
#include "platform/system/paths.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

char upperLetter(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Table = std::shared_ptr<const std::vector<Drive>>;

// The table as configured, kept until what it is built from changes: the variable's text, the drive
// file (watched), or the host's mounts (watched).
class TableCache {
public:
    // The table, and whether it was given by hand (QUORVEX_DRIVES or the drive file), whose drive
    // folders may vanish while the table stays.
    std::pair<Table, bool> current() {
        const std::lock_guard lock(mutex_);
        auto read = readCurrent();
        // The roots' identities go with the table: what a table read anew no longer names by the same
        // text is a new drive.
        if (read.first != lastTable_) {
            keepRootsNamedBy(*read.first);
            lastTable_ = read.first;
        }
        return read;
    }

private:
    std::pair<Table, bool> readCurrent() {
        if (const char* text = std::getenv("QUORVEX_DRIVES")) {
            return {fromVariable(text), true};
        }
        if (const char* file = std::getenv("QUORVEX_DRIVES_FILE")) {
            return {fromFile(file), true};
        }
        return {fromMounts(), false};
    }

    Table fromVariable(std::string_view text) {
        if (!variableTable_ || text != variableText_) {
            variableText_ = text;
            variableTable_ = readTable("QUORVEX_DRIVES", text);
        }
        return variableTable_;
    }

    Table fromFile(const fs::path& file) {
        if (!fileWatch_ || fileWatch_->file() != file) {
            fileWatch_ = std::make_unique<FileWatch>(file);
        }
        if (fileWatch_->changed() || !fileTable_) {
            fileTable_ = readTable("QUORVEX_DRIVES_FILE " + file.string(), readWholeFile(file));
        }
        return fileTable_;
    }

    // A table given by hand, whose entries that cannot be read are told on standard error.
    Table readTable(const std::string& source, std::string_view text) {
        DriveTableText table = readDriveTable(text);
        unreadable_.report(source, text, table.problems);
        return std::make_shared<const std::vector<Drive>>(std::move(table.drives));
    }

    Table fromMounts() {
        if (!mounted_) {
            mounted_ = std::make_unique<MountedDrives>("/proc/self/mountinfo", liveMountSources());
        }
        return mounted_->current();
    }

    std::mutex mutex_;
    std::string variableText_;
    Table variableTable_;
    std::unique_ptr<FileWatch> fileWatch_;
    Table fileTable_;
    std::unique_ptr<MountedDrives> mounted_;
    Table lastTable_;
    UnreadableEntriesReporter unreadable_{stderr};
};

TableCache& tableCache() {
    static TableCache cache;
    return cache;
}

// A letter of a table given by hand whose folder is gone (a device pulled out) is no drive; a mounted
// drive is there as long as its mount.
bool isPresent(const Drive& drive, bool givenByHand) {
    std::error_code error;
    return !givenByHand || fs::is_directory(drive.root, error);
}

} // namespace

std::vector<Drive> drives() {
    const auto [table, givenByHand] = tableCache().current();
    std::vector<Drive> present;
    for (const Drive& drive : *table) {
        if (isPresent(drive, givenByHand)) {
            present.push_back(drive);
        }
    }
    return present;
}

// Every path a program opens goes through here: only the asked drive's folder is looked at.
std::optional<Drive> findDrive(char letter) {
    if (!isLetter(letter)) {
        return std::nullopt;
    }
    const auto [table, givenByHand] = tableCache().current();
    for (const Drive& drive : *table) {
        if (drive.letter == upperLetter(letter)) {
            return isPresent(drive, givenByHand) ? std::optional(drive) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Drive> configuredDrive(char letter) {
    if (!isLetter(letter)) {
        return std::nullopt;
    }
    const auto [table, givenByHand] = tableCache().current();
    for (const Drive& drive : *table) {
        if (drive.letter == upperLetter(letter)) {
            return drive;
        }
    }
    return std::nullopt;
}

int driveType(std::string_view root) {
    const bool wellFormed = root.size() >= 2 && root[1] == ':' &&
                            (root.size() == 2 || (root.size() == 3 && (root[2] == '\\' || root[2] == '/')));
    if (!wellFormed) {
        return NoSuchDrive;
    }
    const auto drive = findDrive(root[0]);
    return drive ? drive->type : NoSuchDrive;
}

std::string volumeName(char letter) {
    const auto drive = findDrive(letter);
    if (!drive) {
        return {};
    }
    fs::path root = drive->root.lexically_normal();
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    return root == root.root_path() ? std::string() : windowsName(root.filename().string());
}

} // namespace qv::sys
