// A program the tests start: it reports what the layer tells it about its own start, then waits if asked.
#include "platform/system/launch.h"
#include "platform/system/self.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

int main() {
    const char* out = std::getenv("QV_TEST_CHILD_OUT");
    if (!out)
        return 1;
    {
        std::ofstream report(std::string(out) + ".part");
        report << static_cast<int>(qv::sys::startupWindowState()) << '\n'
               << qv::sys::ownFolder() << '\n'
               << qv::sys::ownName() << '\n'
               << qv::sys::ownFileName() << '\n'
               << ::getpid() << '\n';
    }
    std::rename((std::string(out) + ".part").c_str(), out);
    if (std::getenv("QV_TEST_CHILD_WAIT"))
        std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
