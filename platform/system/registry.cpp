/*
 * Turns a RunOnce registry write into a value in the per-user store plus a desktop autostart entry
 * that starts the logon runner. regWrite checks the full value name and passes the bare name on to
 * writeRunOnce, which stores the value before it places the runner and writes the entry.
 */
#include "platform/system/registry.h"

#include "platform/system/file_descriptor.h"
#include "platform/system/logon_runner.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

// Quoting of an Exec key in a desktop entry.
std::string desktopExecQuoted(const std::string& path) {
    std::string out = "\"";
    for (const char c : path) {
        // Inside the quotes these characters get a backslash, written doubled in the file: a$b
        // becomes "a\\$b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            out += "\\\\";
        }
        // '%' is doubled so that the Exec key reads it as a literal percent sign.
        if (c == '%') {
            out += '%';
        }
        out += c;
    }
    return out + "\"";
}

// The autostart entry that runs the runner, which is put in place (or brought up to date) first.
bool registerLogonRunner() {
    const auto runner = placeLogonRunner();
    if (!runner) {
        return false;
    }
    std::error_code error;
    fs::create_directories(autostartEntryPath().parent_path(), error);
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Quorvex pending deletions\nExec=" +
                              desktopExecQuoted(runner->string()) +
                              "\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n";
    const FileDescriptor fd(
        ::open(autostartEntryPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    // A short write counts as failure.
    return fd.valid() && ::write(fd.get(), entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
}

} // namespace

bool writeRunOnce(std::string_view name, std::string_view value) {
    return !name.empty() && setRunOnceValue(name, value) && registerLogonRunner();
}

bool regWrite(std::string_view fullValueName, std::string_view value) {
    // The name must hold at least one character after the key and its backslash, so the key alone
    // is refused.
    if (fullValueName.size() <= kRunOnceKey.size() + 1 || !fullValueName.starts_with(kRunOnceKey) ||
        fullValueName[kRunOnceKey.size()] != '\\') {
        return false;
    }
    const std::string_view name = fullValueName.substr(kRunOnceKey.size() + 1);
    // A backslash in the rest would name a subkey, which is refused.
    if (name.find('\\') != std::string_view::npos) {
        return false;
    }
    return writeRunOnce(name, value);
}

} // namespace qv::sys
