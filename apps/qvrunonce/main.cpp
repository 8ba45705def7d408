// qvrunonce.exe: the logon runner. Performs the pending RunOnce deletions once, then the autostart entry
// goes away.
#include "platform/system/kernel_support.h"
#include "platform/system/runonce_store.h"

int main() {
    qv::sys::endUnlessKernelSupported();
    const auto result = qv::sys::runLogonCommands();
    return result.failed == 0 && result.refused == 0 ? 0 : 1;
}
