#include "platform/system/launch.h"

namespace qv::sys {
bool startProgram(std::string_view, WindowState) {
    return false;
}
WindowState startupWindowState() {
    return WindowState::NormalFocus;
}
bool openWithDefaultHandler(std::string_view) {
    return false;
}
bool runCommand(std::string_view, WindowState) {
    return false;
}
} // namespace qv::sys
