#include "platform/system/launch.h"

#include "platform/system/folder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// A command's arguments and environment as exec takes them: the program's own environment with the extra
// variables put in place of those of the same name.
class Command {
public:
    Command(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment)
        : arguments_(std::move(arguments)) {
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            const bool replaced =
                std::any_of(extraEnvironment.begin(), extraEnvironment.end(), [&](const std::string& e) {
                    return text.substr(0, text.find('=')) == std::string_view(e).substr(0, e.find('='));
                });
            if (!replaced) {
                environment_.emplace_back(text);
            }
        }
        environment_.insert(environment_.end(), extraEnvironment.begin(), extraEnvironment.end());
        for (auto& argument : arguments_) {
            argv_.push_back(argument.data());
        }
        argv_.push_back(nullptr);
        for (auto& entry : environment_) {
            envp_.push_back(entry.data());
        }
        envp_.push_back(nullptr);
    }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

// A program found by name on the search path (the desktop's opener).
bool spawnSearched(const std::string& program, std::vector<std::string> arguments) {
    const Command command(std::move(arguments), {});
    pid_t pid = 0;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, command.argv(), command.envp()) != 0) {
        return false;
    }
    reapWhenDone(pid);
    return true;
}

// A program file held open, started through that very descriptor: no path is looked up again, so nothing
// that took the file's name meanwhile is what starts. Whether it started (the child tells a failed exec
// through a pipe that a successful one closes).
bool spawnHeld(int program, std::vector<std::string> arguments,
               const std::vector<std::string>& extraEnvironment) {
    const Command command(std::move(arguments), extraEnvironment);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    FileDescriptor report(ends[0]);
    FileDescriptor reporter(ends[1]);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec in a program with threads.
        ::syscall(SYS_execveat, program, "", command.argv(), command.envp(), AT_EMPTY_PATH);
        const int error = errno;
        [[maybe_unused]] const ssize_t told = ::write(reporter.get(), &error, sizeof error);
        ::_exit(127);
    }
    reporter.reset();
    if (pid < 0) {
        return false;
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report.get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (got != 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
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
    std::string leaf;
    Folder folder = Folder::holding(winPath, leaf);
    if (!folder.isOpen() || leaf.empty()) {
        return false;
    }
    const FileDescriptor program = folder.open(leaf, O_PATH);
    struct stat info {};
    if (!program.valid() || ::fstat(program.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !folder.stillOnDrive()) {
        return false;
    }
    const std::string variable =
        std::string(kWindowStateVariable) + "=" + std::to_string(static_cast<int>(state));
    return spawnHeld(program.get(), {folder.find(leaf).value_or(leaf)}, {variable});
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
        // The opener takes a path: the one the kernel reports for the folder held open, on its drive.
        const Folder folder(withoutQuotes(addressOrWinFolder));
        const auto host = folder.reportedPath();
        if (!host) {
            return false;
        }
        target = host->string();
    }
    return spawnSearched("xdg-open", {"xdg-open", target});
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
