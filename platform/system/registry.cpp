#include "platform/system/registry.h"

#include "platform/system/file_descriptor.h"
#include "platform/system/files.h"
#include "platform/system/self.h"
#include "platform/system/user_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace qv::sys {
namespace {

namespace fs = std::filesystem;

using Values = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kDeleteCommandPrefix = "cmd /c del \"";
constexpr std::string_view kRunnerFileName = "qvrunonce.exe";

// One value a line, "name<TAB>data", with backslash, tab and line ends escaped.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        out += code == 't' ? '\t' : code == 'n' ? '\n' : code == 'r' ? '\r' : code;
    }
    return out;
}

Values parseStore(const std::string& content) {
    Values values;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) {
            values.emplace_back(unescaped(line.substr(0, tab)), unescaped(line.substr(tab + 1)));
        }
    }
    return values;
}

std::string formatStore(const Values& values) {
    std::string content;
    for (const auto& [name, data] : values) {
        content += escaped(name) + '\t' + escaped(data) + '\n';
    }
    return content;
}

// The store, opened and locked for one read-modify-write.
class LockedStore {
public:
    LockedStore() : file_(runOnceStorePath()) {}

    bool valid() const { return file_.valid(); }
    Values read() const { return parseStore(file_.read()); }
    bool write(const Values& values) const { return file_.write(formatStore(values)); }

private:
    LockedStoreFile file_;
};

fs::path installedRunnerPath() {
    return userDataFolder() / "quorvex" / kRunnerFileName;
}

// The runner must outlive the device the program ran from, so a copy of it is kept in the user's data folder.
std::optional<fs::path> installRunner() {
    std::error_code error;
    const fs::path installed = installedRunnerPath();
    for (const fs::path& candidate :
         {ownHostPath().parent_path() / kRunnerFileName, fs::path(QV_RUNONCE_BUILT_PATH)}) {
        if (!fs::is_regular_file(candidate, error)) {
            continue;
        }
        fs::create_directories(installed.parent_path(), error);
        if (fs::copy_file(candidate, installed, fs::copy_options::overwrite_existing, error)) {
            return installed;
        }
    }
    if (fs::is_regular_file(installed, error)) {
        return installed;
    }
    return std::nullopt;
}

// Quoting of an Exec key in a desktop entry.
std::string desktopExecQuoted(const std::string& path) {
    std::string out = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            out += "\\\\";
        }
        if (c == '%') {
            out += '%';
        }
        out += c;
    }
    return out + "\"";
}

bool registerLogonRunner() {
    const auto runner = installRunner();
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
    return fd.valid() && ::write(fd.get(), entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
}

bool isPathCharacterAccepted(char c) {
    return static_cast<unsigned char>(c) >= ' ' && c != '"' && c != '*' && c != '?';
}

} // namespace

fs::path runOnceStorePath() {
    return userStorePath("runonce");
}

fs::path autostartEntryPath() {
    return userConfigFolder() / "autostart" / "quorvex-runonce.desktop";
}

bool writeRunOnce(std::string_view name, std::string_view value) {
    if (name.empty()) {
        return false;
    }
    {
        LockedStore store;
        if (!store.valid()) {
            return false;
        }
        Values values = store.read();
        const auto same =
            std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        if (same != values.end()) {
            same->second = value;
        } else {
            values.emplace_back(name, value);
        }
        if (!store.write(values)) {
            return false;
        }
    }
    return registerLogonRunner();
}

bool regWrite(std::string_view fullValueName, std::string_view value) {
    if (fullValueName.size() <= kRunOnceKey.size() + 1 || !fullValueName.starts_with(kRunOnceKey) ||
        fullValueName[kRunOnceKey.size()] != '\\') {
        return false;
    }
    const std::string_view name = fullValueName.substr(kRunOnceKey.size() + 1);
    if (name.find('\\') != std::string_view::npos) {
        return false;
    }
    return writeRunOnce(name, value);
}

std::vector<std::pair<std::string, std::string>> runOnceValues() {
    LockedStore store;
    return store.valid() ? store.read() : Values{};
}

std::optional<std::string> deleteCommandPath(std::string_view command) {
    if (!command.starts_with(kDeleteCommandPrefix) || !command.ends_with('"')) {
        return std::nullopt;
    }
    const std::string_view path =
        command.substr(kDeleteCommandPrefix.size(), command.size() - kDeleteCommandPrefix.size() - 1);
    const bool absolute = path.size() > 3 && path[1] == ':' && path[2] == '\\' &&
                          ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!absolute || !std::all_of(path.begin(), path.end(), isPathCharacterAccepted)) {
        return std::nullopt;
    }
    return std::string(path);
}

LogonRunResult runLogonCommands() {
    Values values;
    {
        // Like Windows, each value is removed before its command runs, so it runs at most once.
        LockedStore store;
        if (!store.valid()) {
            return {};
        }
        values = store.read();
        store.write({});
    }
    LogonRunResult result;
    for (const auto& [name, command] : values) {
        const auto path = deleteCommandPath(command);
        if (!path) {
            ++result.refused;
        } else if (deleteFile(*path)) {
            ++result.deleted;
        } else {
            ++result.failed;
        }
    }
    std::error_code error;
    if (runOnceValues().empty()) {
        fs::remove(autostartEntryPath(), error);
    }
    return result;
}

} // namespace qv::sys
