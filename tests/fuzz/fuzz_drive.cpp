#include "tests/fuzz/fuzz_drive.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace qv::fuzz {

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, std::string_view bytes) {
    std::error_code ignored;
    fs::remove(file, ignored);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder the layer made read-only cannot be emptied by an ordinary user until it is writable again.
void makeRemovable(const fs::path& folder) {
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            makeRemovable(entry.path());
        }
    }
}

} // namespace

FuzzDrive::FuzzDrive() {
    // Named by the process number, written always as ten digits: the name's letters and length take no part
    // in what the code under test does, so a run from a fixed seed takes the same course every time.
    char name[32];
    std::snprintf(name, sizeof name, "quorvex-fuzz-%010d", static_cast<int>(::getpid()));
    base_ = fs::temp_directory_path() / name;
    std::error_code error;
    fs::remove_all(base_, error); // left by an earlier process of that number that ended abruptly
    if (!fs::create_directory(base_, error)) {
        throw std::runtime_error("cannot create the fuzz drive's folder");
    }
    clear();
    const std::string table = "E=" + host().string() + ":2";
    ::setenv("QUORVEX_DRIVES", table.c_str(), 1);
}

FuzzDrive::~FuzzDrive() {
    makeRemovable(base_);
    std::error_code ignored;
    fs::remove_all(base_, ignored);
}

std::string FuzzDrive::writeRootFile(std::string_view name, std::string_view bytes) const {
    writeFile(host() / std::string(name), bytes);
    return "E:\\" + std::string(name);
}

void FuzzDrive::clear() const {
    makeRemovable(base_);
    std::error_code error;
    // The drive's folder is emptied, never made anew: the layer knows a drive's root by the folder it first
    // opened, and another folder at its place would be no drive.
    fs::create_directories(host());
    for (const fs::path& folder : {base_, host()}) {
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path() != host()) {
                fs::remove_all(entry.path(), error);
            }
        }
    }
    fs::create_directories(outside() / "inner");
    writeFile(outside() / "secret", kOutsideBytes);
    writeFile(outside() / "inner" / "secret", kOutsideBytes);
}

} // namespace qv::fuzz
