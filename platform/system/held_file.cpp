#include "platform/system/held_file.h"

#include "platform/system/attributes.h"
#include "platform/system/dos_attributes.h"
#include "platform/system/file_copy.h"

#include <fcntl.h>
#include <utility>

namespace qv::sys {

std::optional<HeldFile> HeldFile::ifNamedBy(std::string_view winPath, const FileIdentity& file) {
    std::string name;
    Folder folder = Folder::holding(winPath, name);
    if (!folder.isOpen() || name.empty()) {
        return std::nullopt;
    }
    FileDescriptor entry = folder.open(name, O_PATH | O_CLOEXEC);
    struct stat info {};
    if (!entry.valid() || ::fstat(entry.get(), &info) != 0 || identityOf(info) != file ||
        !folder.stillOnDrive()) {
        return std::nullopt;
    }
    return HeldFile(std::move(folder), std::move(name), std::move(entry), info);
}

HeldFile::HeldFile(Folder folder, std::string name, FileDescriptor entry, const struct stat& info)
    : folder_(std::move(folder)), name_(std::move(name)), entry_(std::move(entry)), info_(info) {}

// A second look just before each act: the name still leads to the file held, and its folder still lies on
// the drive. What is done through the handle after it lands on that file all the same.
bool HeldFile::stillNamed() {
    const auto named = folder_.identity(name_);
    return named && named->target == identityOf(info_) && folder_.stillOnDrive();
}

bool HeldFile::makeOrdinary() {
    return stillNamed() && writeDosAttributes(handlePath(entry_.get()), info_,
                                              folder_.onFat(info_.st_dev, entry_.get()), Normal);
}

bool HeldFile::copyTo(std::string_view winPath, bool replace) {
    // Read through the handle held, reopened for reading: the kernel reopens that very file. Nor does a
    // named pipe block the open.
    const std::string held = handlePath(entry_.get());
    const FileDescriptor source(::open(held.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!source.valid() || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        identityOf(info) != identityOf(info_) || !stillNamed()) {
        return false;
    }
    const auto attributes = readDosAttributes(held, info, folder_.onFat(info.st_dev, entry_.get()));
    return copyOpenFile(source.get(), info, attributes, winPath, replace);
}

bool HeldFile::removeName() {
    return stillNamed() && folder_.deleteFile(name_);
}

} // namespace qv::sys
