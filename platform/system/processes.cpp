#include "platform/system/processes.h"

namespace qv::sys {
std::vector<ProcessEntry> processSnapshot() {
    return {};
}
void terminateProcess(std::uint32_t) {}
} // namespace qv::sys
