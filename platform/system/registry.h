#pragma once
// The one registry value the programs write: a deletion at the next logon (RunOnce).

#include "platform/system/runonce_store.h"

#include <string_view>

namespace qv::sys {

inline constexpr std::string_view kRunOnceKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// Writes a text value under the RunOnce key (replacing one of the same name) into the per-user store, and
// registers the logon runner with the desktop's autostart.
bool writeRunOnce(std::string_view name, std::string_view value);

// RegWrite for a full value name; only values directly under the RunOnce key are supported.
bool regWrite(std::string_view fullValueName, std::string_view value);

} // namespace qv::sys
