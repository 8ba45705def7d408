#pragma once
// A file known by its identity (device and inode), reached through a Windows path only while that path
// still names it. The path is resolved once beneath its drive, what it names is compared with the file
// expected, and the call then acts through what that resolution holds, never through the path text again.
// Each act looks again first, and acts only while the name still leads to the file on the drive. A look
// cannot stop a second process from putting another file under the name right after it: what is done
// through the file's own handle (its attributes, its bytes) still lands on that file, while the removal of
// its name, which the host offers by name alone, follows the look as closely as it can.

#include "platform/system/file_descriptor.h"
#include "platform/system/file_identity.h"
#include "platform/system/folder.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace qv::sys {

class HeldFile {
public:
    // The file of that identity, held through winPath, when winPath names it on its drive now; nothing when
    // the path names another entry or nothing, or reaches it only through a folder that has left the drive.
    static std::optional<HeldFile> ifNamedBy(std::string_view winPath, const FileIdentity& file);

    // Makes it an ordinary file: no read-only, hidden, system or archive bit.
    bool makeOrdinary();

    // Copies its bytes and attributes to a Windows path, on the terms of copyFile.
    bool copyTo(std::string_view winPath, bool replace);

    // Deletes the name it was held through, on the terms of deleteFile, only while the name still leads to
    // it: a link is removed itself, never what it leads to.
    bool removeName();

private:
    HeldFile(Folder folder, std::string name, FileDescriptor entry, const struct stat& info);
    bool stillNamed();

    Folder folder_;
    std::string name_;
    FileDescriptor entry_;
    struct stat info_ {};
};

} // namespace qv::sys
