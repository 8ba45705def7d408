#pragma once
// A real X server of the test's own, for what the offscreen platform cannot
// show (a window's properties as other clients of the server see them). Xvfb
// picks a free display number itself and writes it to a pipe (-displayfd), so
// tests running side by side never meet on one display. A test that needs the
// server fails when it cannot be had, with the reason from error().
#include "tests/support/scoped_env.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {

class OwnXServer {
public:
    // Starts Xvfb and waits, at most `startLimitMs`, until it accepts clients.
    explicit OwnXServer(int startLimitMs = 60000) { start(startLimitMs); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    ~OwnXServer() { stop(); }

    bool running() const { return !display_.empty(); }
    // The display name for DISPLAY, such as ":3".
    const std::string& display() const { return display_; }
    // Why the server is not running.
    const std::string& error() const { return error_; }

private:
    void start(int startLimitMs) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            error_ = std::string("no pipe for Xvfb's display number: ") + std::strerror(errno);
            return;
        }
        const int readEnd = ends[0];
        const int writeEnd = ends[1];
        std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(writeEnd),
                                              "-screen",   "0",          "1024x768x24",
                                              "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        // Copied onto itself, the write end loses its close-on-exec and stays open in Xvfb alone.
        ::posix_spawn_file_actions_adddup2(&actions, writeEnd, writeEnd);
        const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(writeEnd);
        if (spawned != 0) {
            pid_ = -1;
            ::close(readEnd);
            error_ = std::string("Xvfb cannot be started: ") + std::strerror(spawned);
            return;
        }
        const std::string number = readDisplayNumber(readEnd, startLimitMs);
        ::close(readEnd);
        if (number.empty()) {
            stop();
            return;
        }
        display_ = ":" + number;
    }

    // The line Xvfb writes once it accepts clients; empty, with error_ set,
    // when it ends or stays silent instead.
    std::string readDisplayNumber(int readEnd, int limitMs) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
        std::string text;
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{readEnd, POLLIN, 0};
            const int polled = left.count() > 0 ? ::poll(&ready, 1, int(left.count())) : 0;
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled <= 0) {
                error_ = "Xvfb gave no display number within " + std::to_string(limitMs) + " ms";
                return {};
            }
            char chunk[16];
            const ssize_t got = ::read(readEnd, chunk, sizeof chunk);
            if (got <= 0) {
                error_ = "Xvfb ended before it accepted clients";
                return {};
            }
            text.append(chunk, size_t(got));
        }
        return text.substr(0, text.find('\n'));
    }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        display_.clear();
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

// While it lives, a QApplication created in this process runs its windows on
// the server, on Qt's X platform. Qt asks for the session bus there, and with
// a display and no bus address libdbus would try to start a bus through the X
// server (and keep a buffer when it cannot), so the address names no bus.
class OnOwnXServer {
public:
    explicit OnOwnXServer(const OwnXServer& server)
        : platform_("QT_QPA_PLATFORM", "xcb"), display_("DISPLAY", server.display()),
          sessionBus_("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus") {}

private:
    ScopedEnv platform_;
    ScopedEnv display_;
    ScopedEnv sessionBus_;
};

} // namespace qv::test
