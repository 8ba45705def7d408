// Every program started on a kernel without openat2, as Linux before 5.6 is: a
// seccomp filter in the started child makes the call answer ENOSYS.
#include "tests/support/start_program.h"

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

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

// Runs in the started child before it runs the program: from then on openat2
// answers ENOSYS, in the program too.
void withoutOpenat2() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
        static constexpr char kRefused[] = "the seccomp filter was refused\n";
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kRefused, sizeof kRefused - 1);
        ::_exit(127);
    }
}

class OldKernelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OldKernelTest, AProgramSaysWhatItNeedsAndEndsAtOnce) {
    const std::filesystem::path file = GetParam();
    // The user's folders of the test's own, should the program go on all the same.
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier(withoutOpenat2);
    ASSERT_TRUE(startAndWait(program, QString::fromStdString(file.string())))
        << program.errorString().toStdString();

    // Ended at its start: a window's program would otherwise wait for its user.
    const bool ended = program.waitForFinished(60000);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << file << " ran on";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              file.filename().string() + " needs Linux 5.6 or later (openat2)\n");
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, OldKernelTest,
                         ::testing::Values(QUORVEX_EXE, QVGUARD_EXE, QVGUARDRT_EXE, QUORVEXUSB_EXE,
                                           QUORVEXINSTALL_EXE, QVRUNONCE_EXE),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::filesystem::path(info.param).stem().string();
                         });

} // namespace
} // namespace qv::test
