#pragma once
// The guardian's name for the download control. The only difference the
// guardian's build has, the name of the Progress event's second parameter
// ("percent"), does not exist for C++ callers, which bind by position.
#include "components/updater.h"

namespace qv {

using ctlDownload = Updater;

} // namespace qv
