// The end of a self-update with the real quorvex.exe: the new program file,
// started from the root of a device where update.ini names the old one,
// removes both 3000 ms after its start; and a whole signed update, from the
// update server to the new instance's clean-up.
#include "components/update_signature.h"
#include "components/updater.h"
#include "components/vista_progress.h"
#include "platform/system/attributes.h"
#include "scan/contexto.h"
#include "scanner/self_update.h"
#include "tests/support/host_path.h"
#include "tests/support/http_test_server.h"
#include "tests/support/processes_of.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Reads the built quorvex.exe whole; when it cannot be opened the result is an empty array, which
// the round-trip test asserts against and the other two tests would write to the drive as an empty
// program file.
QByteArray quorvexProgram() {
    QFile file(QStringLiteral(QUORVEX_EXE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a temporary E: drive and at most one program started from it; program_ is
// declared after drive_, so it is destroyed first and the drive outlives the program.
class UpdateCleanUpTest : public ::testing::Test {
protected:
    // A program still running when the test ends is killed, with up to 5 s to exit, so it cannot
    // hold the drive's files while the drive is torn down or run on into the next test.
    ~UpdateCleanUpTest() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
    }

    // Starts a program file of the device as the update starts it: no
    // arguments, the device's drive table inherited.
    void start(const QString& winPath) {
        // hostPath turns the Windows path into the file behind the temporary drive. A failed
        // ASSERT in this void method only returns from it, so nothing is started and the test goes
        // on to fail on its own checks.
        const auto host = hostPath(winPath.toStdString());
        ASSERT_TRUE(host.has_value());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A day the signatures are fresh: no warning box waits for a click.
        environment.insert(QStringLiteral("QUORVEX_NOW"), QStringLiteral("2010-02-12 10:00:00"));
        program_.setProcessEnvironment(environment);
        // The child's output goes straight to the test's own output, so what the scanner prints
        // shows up in the test log.
        program_.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(startAndWait(program_, QString::fromStdString(host->string())))
            << program_.errorString().toStdString();
    }

    // The line is written with a CRLF ending, and only then marked hidden and system, since the
    // attributes are set on the file that now exists.
    void writeUpdateIni(const QByteArray& line) {
        drive_.write(QStringLiteral("update.ini"), line + "\r\n");
        ASSERT_TRUE(sys::setAttributes("E:\\update.ini", sys::Hidden | sys::System));
    }

    TempDrive drive_{'E'};
    QProcess program_;
};

TEST_F(UpdateCleanUpTest, TheNewInstanceRemovesUpdateIniAndTheOldProgramFile) {
    // The new program file is the real scanner under its versioned name; owner_all makes it
    // executable on the host.
    drive_.write(QStringLiteral("Quorvex 0448.exe"), quorvexProgram());
    std::filesystem::permissions(drive_.hostPath(QStringLiteral("Quorvex 0448.exe")),
                                 std::filesystem::perms::owner_all);
    drive_.write(QStringLiteral("quorvex.exe"), "the old scanner");
    // In the file this line holds E: followed by two backslashes before quorvex.exe, the doubled
    // form that the round-trip test sees the self-update start the new file with.
    writeUpdateIni("E:\\\\quorvex.exe");

    start(QStringLiteral("E:\\Quorvex 0448.exe"));

    // The clean-up waits 3000 ms after the start, so a 20 s ceiling leaves room for a slow start
    // as well.
    EXPECT_TRUE(waitUntil(
        [&] {
            return !drive_.exists(QStringLiteral("update.ini")) &&
                   !drive_.exists(QStringLiteral("quorvex.exe"));
        },
        20000));
    EXPECT_TRUE(drive_.exists(QStringLiteral("Quorvex 0448.exe")));
    EXPECT_EQ(program_.state(), QProcess::Running) << "the new scanner goes on as any start";
}

TEST_F(UpdateCleanUpTest, AFileOutsideTheProgramsFolderIsNeverDeleted) {
    // A second drive standing for the PC's own disk; update.ini names a file there, outside the
    // folder the program runs from.
    TempDrive pc('F', 3);
    pc.write(QStringLiteral("Windows\\explorer.exe"), "a file of the PC");
    drive_.write(QStringLiteral("quorvex.exe"), quorvexProgram());
    std::filesystem::permissions(drive_.hostPath(QStringLiteral("quorvex.exe")),
                                 std::filesystem::perms::owner_all);
    writeUpdateIni("F:\\Windows\\explorer.exe");

    start(QStringLiteral("E:\\quorvex.exe"));

    // Once update.ini is gone the clean-up is over, so the file on F: and the running program file
    // are checked only after that.
    EXPECT_TRUE(waitUntil([&] { return !drive_.exists(QStringLiteral("update.ini")); }, 20000));
    EXPECT_EQ(pc.read(QStringLiteral("Windows\\explorer.exe")), "a file of the PC");
    EXPECT_TRUE(drive_.exists(QStringLiteral("quorvex.exe")));
}

TEST_F(UpdateCleanUpTest, ASignedUpdateRoundTripsFromTheServerToTheCleanUp) {
    const QByteArray newProgram = quorvexProgram();
    ASSERT_FALSE(newProgram.isEmpty());
    const UpdateKeyPair maker = makeUpdateKeyPair();
    // The server offers the version text, the program file and its signature, made with a key pair
    // created for this test alone.
    HttpTestServer server;
    server.route(QStringLiteral("/info.txt"), HttpTestServer::Response::ok("0448"));
    server.route(QStringLiteral("/quorvex.exe"), HttpTestServer::Response::ok(newProgram));
    server.route(QStringLiteral("/quorvex.exe.sig"),
                 HttpTestServer::Response::ok(signProgramFile(newProgram, maker.secretKey)));
    // Each ScopedEnv holds its setting until the test ends; both SelfUpdate in this process and
    // the scanner it starts read them.
    ScopedEnv serverSetting("QUORVEX_UPDATE_SERVER", server.url(QString()).toStdString());
    ScopedEnv keySetting("QUORVEX_UPDATE_KEY", maker.publicKey.toBase64().toStdString());
    // What the started scanner inherits: no screen, and fresh signatures.
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    ScopedEnv today("QUORVEX_NOW", "2010-02-12 10:00:00");

    drive_.write(QStringLiteral("quorvex.exe"), "the running scanner");
    // Watches for processes started from the new program file's host path, so the check at the end
    // can see that the scanner it launched is running.
    const ProcessesOf newScanner(drive_.hostPath(QStringLiteral("Quorvex 0448.exe")));
    ScriptedDesktop desktop;
    // The scripted desktop records each program start and also runs it, so the downloaded file
    // really starts and does its own clean-up.
    desktop.setStartsProgramsForReal(true);
    Contexto contexto;
    contexto.desktop = &desktop;
    contexto.app_path = drive_.root();
    contexto.app_exename = QStringLiteral("quorvex");
    QWidget page;
    // The four controls take page as their parent, which deletes them when the test ends.
    const UpdatePageControls controls{new QLabel(&page), new VistaProgress(&page), new Updater(&page),
                                      new Updater(&page)};
    SelfUpdate selfUpdate(contexto, controls, quorvexUpdateFlavour());
    // The click runs the whole update; the wait ends once the update has asked the desktop to end
    // this program, and on failure the status label's text is reported.
    selfUpdate.actualizaciones_cmd_actualizar_Click();
    ASSERT_TRUE(waitUntil([&] { return desktop.programEnded(); }, kProgramRoundTripCeilingMs))
        << controls.actualizaciones_lbl_firmasversion->text().toStdString();
    // Exactly one start is expected, naming the new file with the doubled backslash.
    ASSERT_EQ(desktop.starts().size(), 1u);
    EXPECT_EQ(desktop.starts()[0].text, "E:\\\\Quorvex 0448.exe");

    EXPECT_TRUE(waitUntil(
        [&] {
            return !drive_.exists(QStringLiteral("update.ini")) &&
                   !drive_.exists(QStringLiteral("quorvex.exe"));
        },
        kProgramRoundTripCeilingMs));
    // The file on the drive is the served bytes followed by CRLF, and the check expects that
    // ending.
    EXPECT_EQ(drive_.read(QStringLiteral("Quorvex 0448.exe")), newProgram + "\r\n");
    EXPECT_TRUE(newScanner.running()) << "the new scanner goes on as any start";
}

} // namespace
} // namespace qv::test
