#pragma once
// The per-user store of RunOnce values and what the logon runner does with it at the next logon: the part of
// the registry the runner itself needs, kept apart from the registration so the runner is made of the
// layer's path and file parts alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::sys {

// Where the store lives ($XDG_CONFIG_HOME/quorvex/runonce, else ~/.config/...).
std::filesystem::path runOnceStorePath();

// The autostart entry that runs the logon runner.
std::filesystem::path autostartEntryPath();

// Stores a value (replacing one of the same name) under the store's lock.
bool setRunOnceValue(std::string_view name, std::string_view value);

// The stored RunOnce values in the order written.
std::vector<std::pair<std::string, std::string>> runOnceValues();

// The path inside `cmd /c del "<path>"`, the one command form the system writes; empty for anything else.
std::optional<std::string> deleteCommandPath(std::string_view command);

struct LogonRunResult {
    int deleted = 0; // files deleted
    int failed = 0;  // well-formed commands whose deletion failed
    int refused = 0; // values of another form
};

// The logon runner: removes every stored value and performs each well-formed one once, deleting its path
// through this layer without any shell; refuses anything else.
LogonRunResult runLogonCommands();

} // namespace qv::sys
