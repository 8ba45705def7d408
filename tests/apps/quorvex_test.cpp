// quorvex.exe started as the user starts it: from the root of a device, on the
// offscreen platform.
#include "platform/system/attributes.h"
#include "tests/support/program_copy.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include <QFile>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Each test gets its own E drive with a copy of the built quorvex.exe in its root, and the program
// is started from there.
class QuorvexProgramTest : public ::testing::Test {
protected:
    QuorvexProgramTest() { copyProgram(QUORVEX_EXE, drive.hostPath(QStringLiteral("quorvex.exe"))); }
    // A program still running at the end of a test is killed and waited for up to five seconds,
    // before the drive it runs from is destroyed.
    ~QuorvexProgramTest() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    void start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A day the signatures are fresh: no warning box waits for a click.
        environment.insert(QStringLiteral("QUORVEX_NOW"), QStringLiteral("2010-02-12 10:00:00"));
        program.setProcessEnvironment(environment);
        // ForwardedChannels sends the program's output straight to the test's console instead of
        // buffering it in the QProcess.
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(startAndWait(
            program, QString::fromStdString(drive.hostPath(QStringLiteral("quorvex.exe")).string())))
            << program.errorString().toStdString();
    }

    // The result is empty when the attributes cannot be read, and an empty value compares unequal
    // to 0 and to every combination of bits.
    std::optional<int> languageFileAttributes() const {
        return sys::hostAttributes(drive.hostPath(QStringLiteral("quorvex.ini")));
    }

    TempDrive drive{'E'};
    QProcess program;
};

TEST_F(QuorvexProgramTest, LeavesTheLanguageFileHiddenAndSystemAndKeepsRunning) {
    drive.write(QStringLiteral("quorvex.ini"), "spanish\r\n");
    // The file starts with no attributes at all, so hidden and system seen later must have been
    // set by the program.
    ASSERT_EQ(languageFileAttributes(), 0);

    start();

    // This is polled for up to 20 seconds because the program sets the attributes after it has
    // started; the file's contents must stay byte for byte the same.
    EXPECT_TRUE(waitUntil([&] { return languageFileAttributes() == (sys::Hidden | sys::System); }, 20000));
    EXPECT_EQ(drive.read(QStringLiteral("quorvex.ini")), QByteArray("spanish\r\n"));
    EXPECT_EQ(program.state(), QProcess::Running) << "the scanner waits for its user";
    EXPECT_FALSE(drive.exists(QStringLiteral("update.ini")));
}

} // namespace
} // namespace qv::test
