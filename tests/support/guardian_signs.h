#pragma once
// What a running guardian does that a test can see, in the order it does it:
// every read of its drive table and every writing of its hand-over file. A
// test waits for these signs instead of for a span of time.
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace qv::test {

// What the guardian does that the test can see, in the order it does it:
// every read of the drive table (a read-only open of it closed) and every
// writing of the hand-over file.
class GuardianSigns {
public:
    enum class Sign { TableRead, HandOverWritten };

    GuardianSigns(const std::filesystem::path& table, const std::filesystem::path& guardianFolder)
        : table_(table.filename().string()), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, table.parent_path().c_str(), IN_CLOSE_NOWRITE);
        ::inotify_add_watch(fd_, guardianFolder.c_str(), IN_CLOSE_WRITE);
    }
    ~GuardianSigns() { ::close(fd_); }
    GuardianSigns(const GuardianSigns&) = delete;
    GuardianSigns& operator=(const GuardianSigns&) = delete;

    // The next sign, or none within the time given.
    std::optional<Sign> next(int timeoutMs = 30000) {
        while (pending_.empty()) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, timeoutMs) <= 0) {
                return std::nullopt;
            }
            readEvents();
        }
        const Sign sign = pending_.front();
        pending_.erase(pending_.begin());
        return sign;
    }

private:
    void readEvents() {
        alignas(inotify_event) std::array<char, 4096> buffer;
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const std::string name = event.len > 0 ? buffer.data() + at + sizeof event : "";
            if ((event.mask & IN_CLOSE_NOWRITE) && name == table_) {
                pending_.push_back(Sign::TableRead);
            } else if ((event.mask & IN_CLOSE_WRITE) && name == "estado.ini") {
                pending_.push_back(Sign::HandOverWritten);
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }

    std::string table_;
    int fd_;
    std::vector<Sign> pending_;
};

// Pulls the stick out and puts it in again (`setDrives(false)`, then `true`),
// each time awaiting the guardian's next read of its drive table, until a
// hand-over file is written before such a read. While the guardian starts, a
// read may be one of the start's and the stick may go into its baseline: pulled
// out and put in again, it is handed over at a poll all the same. False when the
// guardian stops reading its table or never hands the stick over.
inline bool reattachUntilHandedOver(GuardianSigns& signs,
                                    const std::function<void(bool attached)>& setDrives) {
    for (int round = 0; round < 10; ++round) {
        for (const bool attached : {false, true, true}) {
            setDrives(attached);
            for (;;) {
                const auto sign = signs.next();
                if (!sign) {
                    return false;
                }
                if (*sign == GuardianSigns::Sign::HandOverWritten) {
                    setDrives(true);
                    return true;
                }
                if (*sign == GuardianSigns::Sign::TableRead) {
                    break;
                }
            }
        }
    }
    return false;
}

} // namespace qv::test
