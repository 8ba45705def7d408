#pragma once
// A drive's root, known by what it is on the host (its device and inode) from the first time the program
// opens it, not by the text of its path. A link or another folder put in the root's place afterwards, or in
// the place of a folder above it, is not the drive: the root then opens to nothing, as a drive pulled out
// does, and no path of the drive leads anywhere.

#include "platform/system/drives.h"
#include "platform/system/file_descriptor.h"

#include <vector>

namespace qv::sys {

// Opens a drive's root as a folder held by its place (O_PATH). The first open of a letter's root text keeps
// the identity of the folder it finds; every later open of that text gives the folder only while the text
// still leads to that very one. A root text that ends in a link names nothing.
FileDescriptor openDriveRoot(const Drive& drive);

// Called with every table read anew: a letter named by the same root text keeps the identity taken first
// (a rewrite of the drive file changes nothing); a letter named by another text, or no longer named, is a
// new drive whose identity is taken at its next open (a stick plugged in again is mounted anew).
void keepRootsNamedBy(const std::vector<Drive>& table);

} // namespace qv::sys
