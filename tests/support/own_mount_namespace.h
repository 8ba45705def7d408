#pragma once
// A test that mounts (a removable medium appearing, a small file system
// standing in for a full stick) runs again in a child of its own, in a mount
// namespace of its own, so that nothing it mounts ever reaches the machine's
// mounts. Where the machine gives no such namespace the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::test {

namespace detail {

inline constexpr const char* kInOwnMountNamespace = "QV_TEST_IN_MOUNT_NAMESPACE";
inline constexpr int kNoMountNamespace = 77;

inline bool writeProcFile(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Runs one test of this program again in a child with a mount namespace of its
// own. The child's exit status, or kNoMountNamespace when none can be had.
inline int runInOwnMountNamespace(const std::string& testName) {
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const std::string filter = "--gtest_filter=" + testName;
    // Root within the namespace, so that the right to mount outlives the start of the program.
    const std::string userMap = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string groupMap = "0 " + std::to_string(::getegid()) + " 1";
    const pid_t child = error ? -1 : ::fork();
    if (child < 0)
        return kNoMountNamespace;
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Without the right to mount, a user namespace of our own gives it for its own mounts.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
                !writeProcFile("/proc/self/setgroups", "deny") ||
                !writeProcFile("/proc/self/uid_map", userMap) ||
                !writeProcFile("/proc/self/gid_map", groupMap))
                ::_exit(kNoMountNamespace);
        }
        // Nothing mounted here may reach the machine's own namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kNoMountNamespace);
        ::setenv(kInOwnMountNamespace, "1", 1);
        ::execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace detail

// Called first in a test that mounts: in the test program as started it runs
// the test again in a child with a mount namespace of its own, takes over the
// child's outcome (a skip where the machine gives no namespace) and returns
// false, and the test returns at once; in that child it returns true, and the
// test goes on to mount what it needs.
inline bool inOwnMountNamespace() {
    if (std::getenv(detail::kInOwnMountNamespace))
        return true;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const int status =
        detail::runInOwnMountNamespace(std::string(test.test_suite_name()) + "." + test.name());
    if (status == detail::kNoMountNamespace)
        [] { GTEST_SKIP() << "this machine gives no mount namespace"; }();
    else
        EXPECT_EQ(status, 0) << "the test failed in its own mount namespace (its output is above)";
    return false;
}

// A tmpfs of that many bytes mounted over a folder for the life of the object:
// a small medium that fills up.
class SmallFileSystem {
public:
    SmallFileSystem(std::filesystem::path folder, std::size_t bytes) : folder_(std::move(folder)) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        mounted_ = ::mount("qvsmall", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

} // namespace qv::test
