// qvguard.exe started as the guardian starts it: from the guardian's folder on
// the PC, on the offscreen platform; and its staged update, with the real
// program as update.exe.
#include "components/update_signature.h"
#include "components/updater.h"
#include "components/vista_progress.h"
#include "device_scan/variante_qvguard.h"
#include "platform/system/attributes.h"
#include "scan/contexto.h"
#include "scanner/self_update.h"
#include "tests/support/http_test_server.h"
#include "tests/support/processes_of.h"
#include "tests/support/program_copy.h"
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

// Returns the bytes of the built qvguard.exe, or an empty array when the file cannot be opened;
// the round-trip test asserts it is non-empty before relying on it.
QByteArray qvguardProgram() {
    QFile file(QStringLiteral(QVGUARD_EXE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a PC drive G with a Guardian folder and a device drive E; programs are copied
// into the Guardian folder, which the programs themselves see as G:\Guardian.
class QvguardProgramTest : public ::testing::Test {
protected:
    QvguardProgramTest() { pc.makeFolder(QStringLiteral("Guardian")); }
    // A program still running at the end of a test is killed and waited for up to five seconds,
    // before the drives it uses are destroyed.
    ~QvguardProgramTest() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // Lays a program file out in the guardian's folder.
    void install(const QString& name) const {
        // Whatever the name, the file copied is the built qvguard.exe, so an update.exe installed
        // this way is the real program.
        const auto host = guardianFile(name);
        copyProgram(QVGUARD_EXE, host);
    }
    std::filesystem::path guardianFile(const QString& name) const {
        return pc.hostPath(QStringLiteral("Guardian/") + name);
    }
    bool exists(const QString& name) const { return pc.exists(QStringLiteral("Guardian/") + name); }

    // Starts a program file of the guardian's folder as the guardian starts it:
    // no arguments, the drive table inherited.
    void start(const QString& name) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A day the signatures are fresh: no warning box waits for a click.
        environment.insert(QStringLiteral("QUORVEX_NOW"), QStringLiteral("2010-02-12 10:00:00"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(startAndWait(program, QString::fromStdString(guardianFile(name).string())))
            << program.errorString().toStdString();
    }

    TempDrive pc{'G', 3};
    TempDrive device{'E'};
    QProcess program;
};

// This checks the build output itself: the executable is named qvguard.exe and sits in a folder
// named guardian.
TEST_F(QvguardProgramTest, TheBuildLaysQvguardOutInTheGuardiansFolder) {
    EXPECT_EQ(std::filesystem::path(QVGUARD_EXE).filename(), "qvguard.exe");
    EXPECT_EQ(std::filesystem::path(QVGUARD_EXE).parent_path().filename(), "guardian");
}

TEST_F(QvguardProgramTest, AStartFromTheGuardiansFolderConsumesTheHandOver) {
    install(QStringLiteral("qvguard.exe"));
    pc.write(QStringLiteral("Guardian/estado.ini"), "E:\\\r\n");
    device.write(QStringLiteral("autorun.inf"), "[AutoRun]\r\nopen=worm.exe\r\n");
    device.write(QStringLiteral("worm.exe"), "MZ worm");

    start(QStringLiteral("qvguard.exe"));

    // estado.ini disappearing is the sign the started program took the hand-over; the test polls
    // for it for up to 20 seconds.
    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("estado.ini")); }, 20000));
    // Half a second later the device check locks the drive's autorun.inf
    // before it shows the program the file names.
    EXPECT_TRUE(waitUntil(
        [&] {
            return sys::hostAttributes(device.hostPath(QStringLiteral("autorun.inf"))) ==
                   (sys::ReadOnly | sys::Hidden | sys::System);
        },
        20000));
    EXPECT_EQ(program.state(), QProcess::Running) << "the device check waits for its user";
}

TEST_F(QvguardProgramTest, AStartedUpdateExeReplacesQvguardExeAndRemovesUpdateIni) {
    install(QStringLiteral("update.exe"));
    // qvguard.exe starts out as text unlike any build, so finding the real program's bytes there
    // afterwards shows update.exe copied itself over it.
    pc.write(QStringLiteral("Guardian/qvguard.exe"), "the old build");
    // update.ini names the staged copy by its G: path and is marked hidden and system before the
    // start.
    pc.write(QStringLiteral("Guardian/update.ini"), "G:\\Guardian\\update.exe\r\n");
    ASSERT_TRUE(sys::setAttributes("G:\\Guardian\\update.ini", sys::Hidden | sys::System));

    start(QStringLiteral("update.exe"));

    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("update.ini")); }, 20000));
    EXPECT_EQ(pc.read(QStringLiteral("Guardian/qvguard.exe")), qvguardProgram());
    // update.exe itself stays in the folder after it has replaced qvguard.exe.
    EXPECT_TRUE(exists(QStringLiteral("update.exe")));
    EXPECT_EQ(program.state(), QProcess::Running) << "the new build goes on as any start";
}

TEST_F(QvguardProgramTest, ASignedUpdateRoundTripsFromTheServerToTheStagedCopy) {
    // The served build is the real program, so the staged copy that gets started can carry out the
    // replacement step itself.
    const QByteArray newBuild = qvguardProgram();
    ASSERT_FALSE(newBuild.isEmpty());
    // A fresh key pair is made on each run: the public key reaches the program in base64 through
    // QUORVEX_UPDATE_KEY, and the secret key signs the served file.
    const UpdateKeyPair maker = makeUpdateKeyPair();
    HttpTestServer server;
    // The server answers the three paths requested here: a version text, the program, and the
    // program's signature.
    server.route(QStringLiteral("/info.txt"), HttpTestServer::Response::ok("0448"));
    server.route(QStringLiteral("/qvguard.exe"), HttpTestServer::Response::ok(newBuild));
    server.route(QStringLiteral("/qvguard.exe.sig"),
                 HttpTestServer::Response::ok(signProgramFile(newBuild, maker.secretKey)));
    // These settings are made in the test process for the length of the scope, and the started
    // copy inherits them with the rest of the environment.
    ScopedEnv serverSetting("QUORVEX_UPDATE_SERVER", server.url(QString()).toStdString());
    ScopedEnv keySetting("QUORVEX_UPDATE_KEY", maker.publicKey.toBase64().toStdString());
    // What the started copy inherits: no screen, and fresh signatures.
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    ScopedEnv today("QUORVEX_NOW", "2010-02-12 10:00:00");

    // The running build's file holds text that differs from the served build, so the final
    // contents show the replacement really happened.
    pc.write(QStringLiteral("Guardian/qvguard.exe"), "the running build");
    const ProcessesOf stagedCopy(guardianFile(QStringLiteral("update.exe")));
    ScriptedDesktop desktop;
    // The scripted desktop really starts programs here, so the staged update.exe runs as a
    // separate process.
    desktop.setStartsProgramsForReal(true);
    Contexto contexto;
    contexto.desktop = &desktop;
    // The in-process context presents itself as qvguard running from G:\Guardian, the folder the
    // staged copy is written to.
    contexto.app_path = QStringLiteral("G:\\Guardian");
    contexto.app_exename = QStringLiteral("qvguard");
    QWidget page;
    // The four controls are children of page, which owns them and deletes them at the end of the
    // test.
    const UpdatePageControls controls{new QLabel(&page), new VistaProgress(&page), new Updater(&page),
                                      new Updater(&page)};
    SelfUpdate selfUpdate(contexto, controls, qvguardUpdateFlavour());
    selfUpdate.actualizaciones_cmd_actualizar_Click();
    // On timeout the label's text is printed, showing how far the update got.
    ASSERT_TRUE(waitUntil([&] { return desktop.programEnded(); }, kProgramRoundTripCeilingMs))
        << controls.actualizaciones_lbl_firmasversion->text().toStdString();

    EXPECT_TRUE(waitUntil([&] { return !exists(QStringLiteral("update.ini")); }, kProgramRoundTripCeilingMs));
    // Both qvguard.exe and the staged update.exe hold the served bytes followed by CR LF, so
    // qvguard.exe now matches the staged copy.
    EXPECT_EQ(pc.read(QStringLiteral("Guardian/qvguard.exe")), newBuild + "\r\n");
    EXPECT_EQ(pc.read(QStringLiteral("Guardian/update.exe")), newBuild + "\r\n");
}

} // namespace
} // namespace qv::test
