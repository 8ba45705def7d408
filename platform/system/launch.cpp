#include "platform/system/launch.h"

#include "platform/system/paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qv::sys {
namespace {

constexpr std::string_view kWindowStateVariable = "QUORVEX_WINDOW_STATE";
constexpr std::array<std::string_view, 4> webPrefixes = {"http://", "https://", "ftp://", "mailto:"};
constexpr std::array<std::string_view, 2> explorerCommands = {"explorer.exe ", "explorer "};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view withoutQuotes(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// Windows reaps its children itself; here a waiting thread does it, so no started program stays a zombie.
void reapWhenDone(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath,
           const std::vector<std::string>& extraEnvironment) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const bool replaced =
            std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string& e) {
                return text.substr(0, text.find('=')) == std::string_view(e).substr(0, e.find('='));
            });
        if (!replaced) {
            environment.emplace_back(text);
        }
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int result = searchPath
                           ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data())
                           : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (result != 0) {
        return false;
    }
    reapWhenDone(pid);
    return true;
}

std::optional<std::string> webAddress(std::string_view text) {
    if (text.empty() ||
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
        return std::nullopt;
    }
    for (const auto prefix : webPrefixes) {
        if (startsWithIgnoringCase(text, prefix)) {
            return std::string(text);
        }
    }
    if (startsWithIgnoringCase(text, "www.")) {
        return "http://" + std::string(text);
    }
    return std::nullopt;
}

} // namespace

bool startProgram(std::string_view winPath, WindowState state) {
    const auto host = hostPath(winPath);
    struct stat info {};
    if (!host || ::stat(host->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::access(host->c_str(), X_OK) != 0) {
        return false;
    }
    const std::string variable =
        std::string(kWindowStateVariable) + "=" + std::to_string(static_cast<int>(state));
    return spawn(host->string(), {host->string()}, false, {variable});
}

WindowState startupWindowState() {
    const char* text = std::getenv(std::string(kWindowStateVariable).c_str());
    int value = -1;
    if (text) {
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    }
    switch (value) {
    case static_cast<int>(WindowState::Hidden):
    case static_cast<int>(WindowState::MinimizedFocus):
    case static_cast<int>(WindowState::MaximizedFocus):
    case static_cast<int>(WindowState::NormalNoFocus):
    case static_cast<int>(WindowState::MinimizedNoFocus):
        return static_cast<WindowState>(value);
    default:
        return WindowState::NormalFocus;
    }
}

bool openWithDefaultHandler(std::string_view addressOrWinFolder) {
    std::string target;
    if (const auto address = webAddress(addressOrWinFolder)) {
        target = *address;
    } else {
        const auto host = hostPath(withoutQuotes(addressOrWinFolder));
        struct stat info {};
        if (!host || ::stat(host->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
        target = host->string();
    }
    return spawn("xdg-open", {"xdg-open", target}, true, {});
}

bool runCommand(std::string_view commandText, WindowState state) {
    for (const auto explorer : explorerCommands) {
        if (startsWithIgnoringCase(commandText, explorer)) {
            // Any run of blanks parts a command from its argument, as a command line is read.
            const std::string_view argument = commandText.substr(explorer.size());
            return openWithDefaultHandler(
                argument.substr(std::min(argument.find_first_not_of(' '), argument.size())));
        }
    }
    return startProgram(withoutQuotes(commandText), state);
}

} // namespace qv::sys
