#pragma once
// The logon runner the programs carry with them. A deletion at the next logon must work on any PC a scanner
// is started on, from a stick that holds nothing but the scanner: so the scanner builds hand the runner's
// bytes to the layer at start, and every registration puts exactly those bytes into the user's data
// folder, from where the desktop's autostart runs it at the next logon.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace qv::sys {

// The runner's bytes, handed over once by a program's main; they must outlive every registration.
void setLogonRunner(std::span<const std::byte> bytes);

// Where the runner lives: the user's data folder ($XDG_DATA_HOME/quorvex/qvrunonce.exe).
std::filesystem::path logonRunnerPath();

// Makes the runner in the user's data folder hold exactly the bytes handed over, as an executable, writing
// it whole when it is missing or differs in any byte or in its mode. Without bytes handed over, a runner
// already there serves. The runner's path, or nothing when there is no runner to run.
std::optional<std::filesystem::path> placeLogonRunner();

} // namespace qv::sys
