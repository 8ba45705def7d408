// Every program started where openat2 is refused: a kernel before Linux 5.6 has no such call (ENOSYS), and
// a container's or sandbox's filter refuses it with an error of its own choosing. A seccomp filter in the
// started child makes the call answer each of those errors.
#include "tests/support/start_program.h"

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv::test {
namespace {

// Ends the started child, saying why on its standard error, when it cannot be set up as a test needs.
[[noreturn]] void endChild(const char* why) {
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, why, std::char_traits<char>::length(why));
    ::_exit(127);
}

// Runs in the started child before it runs the program: from then on openat2 answers `error`, in the
// program too.
void refuseOpenat2(int error) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
        endChild("the seccomp filter was refused\n");
    }
}

// Starts a program with the user's folders of the test's own (should it go on all the same) and waits for
// it to end; whether it ended. A window's program that runs on would wait for its user: it is ended.
bool runToEnd(QProcess& program, const std::filesystem::path& file, const QTemporaryDir& home,
              const std::function<void()>& childSetUp) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier(childSetUp);
    if (!startAndWait(program, QString::fromStdString(file.string()))) {
        ADD_FAILURE() << file << ": " << program.errorString().toStdString();
        return false;
    }
    if (program.waitForFinished(60000)) {
        return true;
    }
    program.kill();
    endsWithin(program);
    return false;
}

struct Refusal {
    const char* name;
    int error;
    const char* text; // as the C library words it
};

// Names a case in a failure's report.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const Refusal kRefusals[] = {
    {"NoSuchCall", ENOSYS, "Function not implemented"}, // a kernel before 5.6
    {"NotPermitted", EPERM, "Operation not permitted"}, // older container filters
    {"AccessDenied", EACCES, "Permission denied"},
};

const char* const kPrograms[] = {QUORVEX_EXE,    QVGUARD_EXE,        QVGUARDRT_EXE,
                                 QUORVEXUSB_EXE, QUORVEXINSTALL_EXE, QVRUNONCE_EXE};

class RefusedOpenat2Test : public ::testing::TestWithParam<std::tuple<const char*, Refusal>> {};

TEST_P(RefusedOpenat2Test, AProgramSaysWhatFailedAndWhatItNeedsAndEndsAtOnce) {
    const std::filesystem::path file = std::get<0>(GetParam());
    const Refusal refusal = std::get<1>(GetParam());
    const QTemporaryDir home;
    QProcess program;
    ASSERT_TRUE(runToEnd(program, file, home, [error = refusal.error] { refuseOpenat2(error); }))
        << file << " ran on";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              file.filename().string() +
                  " needs Linux 5.6 or later and no filter that refuses openat2 (openat2 failed: " +
                  refusal.text + ")\n");
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, RefusedOpenat2Test,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::ValuesIn(kRefusals)),
                         [](const auto& info) {
                             return std::filesystem::path(std::get<0>(info.param)).stem().string() + "_" +
                                    std::get<1>(info.param).name;
                         });

// The check opens nothing from the working directory: a program started in a folder removed since goes on.
TEST(Openat2CheckTest, APlainProgramRunsFromARemovedWorkingFolder) {
    const QTemporaryDir home;
    const std::string removed = home.filePath(QStringLiteral("removed")).toStdString();
    ASSERT_TRUE(std::filesystem::create_directory(removed));
    QProcess program;
    ASSERT_TRUE(runToEnd(program, QVRUNONCE_EXE, home, [folder = removed.c_str()] {
        if (::chdir(folder) != 0 || ::rmdir(folder) != 0) {
            endChild("the working folder could not be entered and removed\n");
        }
    }));
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace qv::test
