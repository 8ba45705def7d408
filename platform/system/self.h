#pragma once
// The running program's own file and folder.

#include "platform/system/file_identity.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace qv::sys {

// The running program's own folder in Windows text, as App.Path gives it: "E:\" on a drive root, no
// closing backslash elsewhere; empty when no drive holds it.
std::string ownFolder();

// The running program's file name without its extension ("quorvex" for quorvex.exe).
std::string ownName();

// The running program's file name with its extension ("quorvex.exe").
std::string ownFileName();

// The host path of the running program file.
std::filesystem::path ownHostPath();

// Whether a file is the running program's very file, by whatever name it was reached.
bool isOwnProgramFile(const FileIdentity& file);

// The same for the status of an entry held open.
bool isOwnProgramFile(const struct stat& info);

} // namespace qv::sys
