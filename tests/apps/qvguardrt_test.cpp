// qvguardrt.exe started as a user starts it: from a guardian's folder with its
// language file and the real qvguard.exe beside it, on the offscreen platform.
// A removable drive attached by rewriting the drive table is handed over to a
// qvguard that starts maximised and checks that drive.
#include "platform/system/attributes.h"
#include "platform/system/processes.h"
#include "tests/support/guardian_signs.h"
#include "tests/support/processes_of.h"
#include "tests/support/program_copy.h"
#include "tests/support/start_program.h"
#include "tests/support/wait_until.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// What one process was started with: its environment's value of the variable.
std::string environmentValue(std::uint32_t pid, const std::string& name) {
    std::ifstream environ("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::string entry;
    while (std::getline(environ, entry, '\0')) {
        if (entry.starts_with(name + '=')) {
            return entry.substr(name.size() + 1);
        }
    }
    return {};
}

class GuardianProgramTest : public ::testing::Test {
protected:
    GuardianProgramTest() {
        fs::create_directories(guardian_);
        fs::create_directories(stick_);
        for (const char* program : {QVGUARDRT_EXE, QVGUARD_EXE}) {
            copyProgram(program, guardian_ / fs::path(program).filename());
        }
        std::ofstream(guardian_ / "quorvex.ini", std::ios::binary) << "english\r\n";
        // The device check locks a drive's autorun.inf: the sign of which drive
        // qvguard was handed.
        std::ofstream(stick_ / "autorun.inf", std::ios::binary) << "[AutoRun]\r\nopen=worm.exe\r\n";
        std::ofstream(stick_ / "worm.exe", std::ios::binary) << "MZ worm";
        setDrives(false);
    }
    ~GuardianProgramTest() override {
        if (guardianProcess_.state() != QProcess::NotRunning) {
            guardianProcess_.kill();
            guardianProcess_.waitForFinished(5000);
        }
    }

    // Written whole and renamed over, so that no reader ever sees half a table.
    void setDrives(bool stickAttached) {
        const fs::path fresh = drives_.string() + ".new";
        {
            std::ofstream table(fresh, std::ios::trunc);
            table << "C=" << (root_ / "C").string() << ":3\n";
            if (stickAttached) {
                table << "E=" << stick_.string() << ":2\n";
            }
        }
        fs::rename(fresh, drives_);
    }

    void startGuardian() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QUORVEX_DRIVES"));
        environment.insert(QStringLiteral("QUORVEX_DRIVES_FILE"), QString::fromStdString(drives_.string()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A day the signatures are fresh: qvguard shows no age warning first.
        environment.insert(QStringLiteral("QUORVEX_NOW"), QStringLiteral("2010-02-12 10:00:00"));
        guardianProcess_.setProcessEnvironment(environment);
        guardianProcess_.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(
            startAndWait(guardianProcess_, QString::fromStdString((guardian_ / "qvguardrt.exe").string())))
            << guardianProcess_.errorString().toStdString();
    }

    std::vector<sys::RunningProcess> qvguards() const {
        const auto qvguard = hostFileIdentity(guardian_ / "qvguard.exe");
        return qvguard ? sys::processesRunning(*qvguard) : std::vector<sys::RunningProcess>();
    }

    QTemporaryDir dir_;
    fs::path root_{dir_.path().toStdString()};
    fs::path guardian_ = root_ / "C" / "guardian";
    fs::path stick_ = root_ / "E";
    fs::path drives_ = root_ / "drives.txt";
    QProcess guardianProcess_;
    const ProcessesOf startedQvguards_{guardian_ / "qvguard.exe"};
};

TEST_F(GuardianProgramTest, TheBuildLaysTheGuardianOutBesideQvguard) {
    EXPECT_EQ(fs::path(QVGUARDRT_EXE).filename(), "qvguardrt.exe");
    EXPECT_EQ(fs::path(QVGUARDRT_EXE).parent_path(), fs::path(QUORVEX_GUARDIAN_DIR));
    EXPECT_EQ(fs::path(QVGUARD_EXE).parent_path(), fs::path(QUORVEX_GUARDIAN_DIR));
}

TEST_F(GuardianProgramTest, AnAttachedRemovableDriveIsHandedToAMaximisedQvguardThatChecksIt) {
    GuardianSigns signs(drives_, guardian_);
    startGuardian();
    // Once the guardian has started, only its polls read the table, each the
    // first poll after a change of it, and a poll that sees the stick against a
    // baseline without it writes the hand-over file before the guardian reads
    // the table again. While it starts, a read may be one of the start's and
    // the stick may go into the baseline: pulled out and put in again, it is
    // handed over at a poll all the same.
    ASSERT_TRUE(reattachUntilHandedOver(signs, [this](bool attached) { setDrives(attached); }));
    ASSERT_TRUE(waitUntil([&] { return !qvguards().empty(); }, 20000));
    EXPECT_EQ(guardianProcess_.state(), QProcess::Running) << "the guardian goes on watching";

    const std::vector<sys::RunningProcess> started = qvguards();
    ASSERT_EQ(started.size(), 1u);
    // The kernel names the new program as the process's file a moment before it
    // has laid out the program's environment: the state is read once it is there.
    EXPECT_TRUE(waitUntil(
        [&] { return !environmentValue(started.front().pid(), "QUORVEX_WINDOW_STATE").empty(); }, 20000));
    EXPECT_EQ(environmentValue(started.front().pid(), "QUORVEX_WINDOW_STATE"), "3");

    // qvguard takes estado.ini, which named E:\, and checks that drive.
    EXPECT_TRUE(waitUntil([&] { return !fs::exists(guardian_ / "estado.ini"); }, 20000));
    EXPECT_TRUE(waitUntil(
        [&] {
            return sys::hostAttributes(stick_ / "autorun.inf") == (sys::ReadOnly | sys::Hidden | sys::System);
        },
        20000));
    // The language file is the guardian's to read, never to rewrite.
    QFile language(QString::fromStdString((guardian_ / "quorvex.ini").string()));
    ASSERT_TRUE(language.open(QIODevice::ReadOnly));
    EXPECT_EQ(language.readAll(), QByteArray("english\r\n"));
}

} // namespace
} // namespace qv::test
