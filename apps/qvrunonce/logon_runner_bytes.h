#pragma once
// The logon runner qvrunonce.exe, stripped, as bytes: the scanner builds hand them to the layer, which
// writes them into the user's data folder at every registration of a deletion at the next logon.

#include <cstddef>
#include <span>

namespace qv {

std::span<const std::byte> logonRunnerBytes();

} // namespace qv
