#pragma once
// The one registry value the programs write: a deletion at the next logon (RunOnce).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::sys {

inline constexpr std::string_view kRunOnceKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// Writes a text value under the RunOnce key (replacing one of the same name) into the per-user store
// ($XDG_CONFIG_HOME/quorvex/runonce, else ~/.config/...), and registers the logon runner with the
// desktop's autostart.
bool writeRunOnce(std::string_view name, std::string_view value);

// RegWrite for a full value name; only values directly under the RunOnce key are supported.
bool regWrite(std::string_view fullValueName, std::string_view value);

// The stored RunOnce values in the order written.
std::vector<std::pair<std::string, std::string>> runOnceValues();

// Where the store lives.
std::filesystem::path runOnceStorePath();

// The autostart entry that runs the logon runner.
std::filesystem::path autostartEntryPath();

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
