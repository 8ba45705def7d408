// qvguardrt.exe started as a user starts it: from a guardian's folder with its
// language file and the real qvguard.exe beside it, on the offscreen platform.
// A removable drive attached by rewriting the drive table is handed over to a
// qvguard that starts maximised and checks that drive.
#include "platform/system/attributes.h"
#include "platform/system/processes.h"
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

    void setDrives(bool stickAttached) {
        std::ofstream table(drives_, std::ios::trunc);
        table << "C=" << (root_ / "C").string() << ":3\n";
        if (stickAttached) {
            table << "E=" << stick_.string() << ":2\n";
        }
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

    std::vector<sys::ProcessEntry> qvguards() const {
        std::vector<sys::ProcessEntry> found;
        for (const sys::ProcessEntry& process : sys::processSnapshot()) {
            if (sys::runsFile(process, guardian_ / "qvguard.exe")) {
                found.push_back(process);
            }
        }
        return found;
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
    EXPECT_EQ(fs::path(QVGUARDRT_EXE).parent_path(), fs::path(QVGUARD_EXE).parent_path());
}

TEST_F(GuardianProgramTest, AnAttachedRemovableDriveIsHandedToAMaximisedQvguardThatChecksIt) {
    startGuardian();
    // The stick goes in once the guardian has read its baseline. A start slower
    // than that takes the stick into the baseline; pulled out and put in again
    // it is handed over at the next poll all the same.
    bool handedOver = false;
    for (int attempt = 0; attempt < 3 && !handedOver; ++attempt) {
        setDrives(false);
        runEventsFor(2500);
        setDrives(true);
        handedOver = waitUntil([&] { return !qvguards().empty(); }, 10000);
    }
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(guardianProcess_.state(), QProcess::Running) << "the guardian goes on watching";

    const std::vector<sys::ProcessEntry> started = qvguards();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(environmentValue(started.front().pid, "QUORVEX_WINDOW_STATE"), "3");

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
