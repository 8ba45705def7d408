// qvguard's self-update against a real HTTP server on 127.0.0.1: the signed
// "/qvguard.exe" staged as update.exe with update.ini in the guardian's folder,
// and the staged copy over qvguard.exe 3000 ms after the next start.
#include "tests/device_scan/qvguard_fixture.h"

#include "components/update_signature.h"
#include "device_scan/staged_update.h"
#include "platform/system/files.h"
#include "platform/system/launch.h"
#include "scanner/self_update.h"
#include "tests/platform/system/child_process.h"
#include "tests/support/http_test_server.h"
#include "tests/support/server_answers.h"
#include "tests/support/signed_update_server.h"
#include "tests/support/start_program.h"
#include "tests/support/wait_until.h"

#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <unistd.h>

namespace qv::test {
namespace {

// A 26-byte chunk repeated 200 times gives 5200 bytes; the explicit length keeps the embedded NUL,
// so a copy that stopped at a NUL or changed the CR LF would not compare equal.
const QByteArray kNewBuild = QByteArray("MZ\x90\0 the newer qvguard \r\n\x1a", 26).repeated(200);

// Serves a good update by default: the info file, the build, and a signature made with the fixture
// key pair's secret key; each test may replace one route before loading.
class GuardianUpdateTest : public QvguardFixture {
protected:
    GuardianUpdateTest() {
        updates_.server.route(QStringLiteral("/info.txt"), HttpTestServer::Response::ok("0448"));
        updates_.server.route(QStringLiteral("/qvguard.exe"), HttpTestServer::Response::ok(kNewBuild));
        updates_.server.route(
            QStringLiteral("/qvguard.exe.sig"),
            HttpTestServer::Response::ok(signProgramFile(kNewBuild, updates_.keys.secretKey)));
    }

    // Clicks the update button and waits until the update has either ended the
    // program or left a message of its own.
    void update(frmindex& window) {
        // Opens the update page first, then presses its update button.
        window.lbl_menu_actualizaciones_Click();
        window.selfUpdate().actualizaciones_cmd_actualizar_Click();
        // Either ending the program or leaving busy counts as done; the wait is bounded by
        // kProgramRoundTripCeilingMs.
        ASSERT_TRUE(waitUntil([&] { return desktop.programEnded() || !window.selfUpdate().busy(); },
                              kProgramRoundTripCeilingMs));
    }
    // The update page's status label, where a failed update writes its message.
    QString status() const { return ventana->actualizaciones_lbl_firmasversion->text(); }
    // A failed update: message 2 on the page, no staged file left, the program
    // still running.
    void expectMessageTwoAndNothingStaged() const {
        // Message 2 is the failed-update text; neither staging file may be left behind.
        EXPECT_FALSE(desktop.programEnded());
        EXPECT_EQ(status(), contexto.mensajes[2]);
        EXPECT_FALSE(ownExists(QStringLiteral("update.exe")));
        EXPECT_FALSE(ownExists(QStringLiteral("update.ini")));
    }

    // Holds the HTTP server and the key pair that signs the build.
    test::SignedUpdateServer updates_;
};

TEST_F(GuardianUpdateTest, ASignedBuildIsStagedAsUpdateExeWhichIsStartedAndTheProgramEnds) {
    frmindex& window = load();
    update(window);

    ASSERT_TRUE(desktop.programEnded()) << status().toStdString();
    // The build and its signature are each fetched once, and quorvex.exe is never requested.
    EXPECT_EQ(updates_.server.requestCount(QStringLiteral("/qvguard.exe")), 1);
    EXPECT_EQ(updates_.server.requestCount(QStringLiteral("/qvguard.exe.sig")), 1);
    EXPECT_EQ(updates_.server.requestCount(QStringLiteral("/quorvex.exe")), 0);
    // The staged file is the build with a CR LF after it.
    EXPECT_EQ(readOwn(QStringLiteral("update.exe")), kNewBuild + "\r\n");
    // update.ini holds the full path of update.exe followed by CR LF, and is made Hidden and
    // System.
    EXPECT_EQ(readOwn(QStringLiteral("update.ini")), QByteArray("G:\\Guardian\\update.exe\r\n"));
    EXPECT_EQ(sys::getAttributes(ownPath("update.ini")), sys::Hidden | sys::System);
    // Exactly one start: update.exe, as a program, with a normal focused window.
    ASSERT_EQ(desktop.starts().size(), 1u);
    EXPECT_EQ(desktop.starts()[0].kind, ScriptedDesktop::StartCall::Kind::Program);
    EXPECT_EQ(desktop.starts()[0].text, QStringLiteral("G:\\Guardian\\update.exe"));
    EXPECT_EQ(desktop.starts()[0].state, sys::WindowState::NormalFocus);
}

// Each case breaks one route of the otherwise good server.
struct FailedFetchCase {
    const char* name;
    // Replaces one route of the server, which otherwise serves a good update.
    std::function<void(HttpTestServer& server, const UpdateKeyPair& keys)> route;
};

void PrintTo(const FailedFetchCase& c, std::ostream* out) {
    *out << c.name;
}

// Replaces only the signature route, leaving the build and info routes as served.
void routeSignature(HttpTestServer& server, const HttpTestServer::Response& response) {
    server.route(QStringLiteral("/qvguard.exe.sig"), response);
}

class FailedFetchTest : public GuardianUpdateTest, public ::testing::WithParamInterface<FailedFetchCase> {};

// Every broken fetch or signature ends on message 2, with nothing written or started.
TEST_P(FailedFetchTest, WhatDoesNotArriveOrIsNotSignedWritesNothing) {
    GetParam().route(updates_.server, updates_.keys);
    frmindex& window = load();
    update(window);

    expectMessageTwoAndNothingStaged();
    EXPECT_TRUE(desktop.starts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fetches, FailedFetchTest,
    ::testing::Values(
        FailedFetchCase{"info_missing",
                        [](HttpTestServer& server, const UpdateKeyPair&) {
                            server.route(QStringLiteral("/info.txt"), HttpTestServer::Response::notFound());
                        }},
        FailedFetchCase{"program_missing",
                        [](HttpTestServer& server, const UpdateKeyPair&) {
                            server.route(QStringLiteral("/qvguard.exe"),
                                         HttpTestServer::Response::notFound());
                        }},
        FailedFetchCase{"signature_missing",
                        [](HttpTestServer& server, const UpdateKeyPair&) {
                            routeSignature(server, HttpTestServer::Response::notFound());
                        }},
        FailedFetchCase{"signature_garbage",
                        [](HttpTestServer& server, const UpdateKeyPair&) {
                            routeSignature(server, HttpTestServer::Response::ok("garbage"));
                        }},
        FailedFetchCase{"signature_past_its_bound",
                        [](HttpTestServer& server, const UpdateKeyPair&) {
                            // A signature of 4097 bytes, past what the update will read.
                            routeSignature(server, HttpTestServer::Response::ok(QByteArray(4097, 's')));
                        }},
        FailedFetchCase{"signature_of_other_bytes",
                        [](HttpTestServer& server, const UpdateKeyPair& keys) {
                            // A real signature by the right key, but over other bytes.
                            routeSignature(server, HttpTestServer::Response::ok(
                                                       signProgramFile("another build", keys.secretKey)));
                        }},
        FailedFetchCase{"signature_by_another_key",
                        [](HttpTestServer& server, const UpdateKeyPair&) {
                            // A signature over the right bytes by a fresh key pair that the
                            // program does not know.
                            routeSignature(server, HttpTestServer::Response::ok(signProgramFile(
                                                       kNewBuild, makeUpdateKeyPair().secretKey)));
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedAnswerTest : public GuardianUpdateTest, public ::testing::WithParamInterface<ServerAnswer> {};

TEST_P(RefusedAnswerTest, IsMessageTwoWithinItsBoundAndItsConnectionIsClosed) {
    // Returns at once when measuredInAFreshProcess answers true for this answer's peak bound.
    if (measuredInAFreshProcess(peakBoundOf(GetParam()))) {
        return;
    }
    updates_.server.route(GetParam().path, GetParam().response);
    frmindex& window = load();
    // The watch is made after load and before the update, and is handed to expectGivenUp below.
    const MemoryPeakWatch memory;
    update(window);

    expectMessageTwoAndNothingStaged();
    EXPECT_TRUE(desktop.starts().empty());
    // Checks that the server's connection was closed and that the memory the watch saw stayed
    // within the answer's bound.
    expectGivenUp(updates_.server, GetParam(), memory);
}

// The answers to /qvguard.exe that must be refused.
INSTANTIATE_TEST_SUITE_P(Answers, RefusedAnswerTest, serverAnswerParams("/qvguard.exe", Outcome::Refused),
                         serverAnswerName);

class TakenAnswerTest : public GuardianUpdateTest, public ::testing::WithParamInterface<ServerAnswer> {};

// Answers the update must accept still stage the same build, with its CR LF, and end the program.
TEST_P(TakenAnswerTest, StagesTheBuildItNames) {
    updates_.server.route(GetParam().path, GetParam().response);
    frmindex& window = load();
    update(window);

    ASSERT_TRUE(desktop.programEnded()) << status().toStdString();
    EXPECT_EQ(readOwn(QStringLiteral("update.exe")), kNewBuild + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, TakenAnswerTest, serverAnswerParams("/qvguard.exe", Outcome::TakenAsSent),
                         serverAnswerName);

TEST_F(GuardianUpdateTest, AnUpdateExeThatCannotBeWrittenLeavesTheProgramUsable) {
    // An older staged build marked read-only, so writing update.exe fails.
    writeOwn(QStringLiteral("update.exe"), "an older staged build");
    ASSERT_TRUE(sys::setAttributes(ownPath("update.exe"), sys::ReadOnly));
    frmindex& window = load();
    update(window);

    EXPECT_FALSE(desktop.programEnded());
    EXPECT_EQ(status(), contexto.mensajes[2]);
    // The old update.exe is left untouched, no update.ini is written and nothing is started.
    EXPECT_EQ(readOwn(QStringLiteral("update.exe")), "an older staged build");
    EXPECT_FALSE(ownExists(QStringLiteral("update.ini")));
    EXPECT_TRUE(desktop.starts().empty());
}

TEST_F(GuardianUpdateTest, AnUpdateExeThatCannotBeStartedIsTakenBackAndTheProgramStaysUsable) {
    // Makes the start of update.exe fail.
    desktop.setStartResult(false);
    frmindex& window = load();
    update(window);

    expectMessageTwoAndNothingStaged();
    // One start was tried; afterwards update.exe and update.ini are both gone and the program
    // keeps running.
    EXPECT_EQ(desktop.starts().size(), 1u);
}

class StagedCopyTest : public QvguardFixture {
protected:
    // Stages a build as an earlier run would leave it: update.exe, then update.ini holding its
    // path, made Hidden and System.
    void stage(const QByteArray& build) {
        writeOwn(QStringLiteral("update.exe"), build);
        // Mode 0644 leaves update.exe without execute bits, so a runnable qvguard.exe must come
        // from the copy itself.
        std::filesystem::permissions(pc.hostPath(QStringLiteral("Guardian/update.exe")),
                                     std::filesystem::perms(0644));
        writeOwn(QStringLiteral("update.ini"), "G:\\Guardian\\update.exe\r\n");
        ASSERT_TRUE(sys::setAttributes(ownPath("update.ini"), sys::Hidden | sys::System));
    }
    // The start-up arms the one-shot timer; its tick is run here rather than
    // waited for.
    void loadAndTick() {
        frmindex& window = load();
        // Start-up arms the update timer only when update.ini is there, for 3000 ms; the tick is
        // called directly.
        ASSERT_TRUE(window.update->isActive());
        ASSERT_EQ(window.update->interval(), 3000);
        window.update_Timer();
        // The tick stops its own timer, so the copy runs once.
        EXPECT_FALSE(window.update->isActive());
    }
    bool runnable(const QString& name) const {
        // Runnable means the host file passes an execute-permission check.
        return ::access(pc.hostPath(QStringLiteral("Guardian/") + name).c_str(), X_OK) == 0;
    }
};

TEST_F(StagedCopyTest, TheStartedCopyReplacesQvguardExeAndRemovesUpdateIni) {
    // The copy always targets qvguard.exe, whatever the running program is called; each round
    // restages and reloads.
    for (const char* exename : {"update", "qvguard", "renamed"}) {
        SCOPED_TRACE(exename);
        contexto.app_exename = QString::fromLatin1(exename);
        writeOwn(QStringLiteral("qvguard.exe"), "the old build");
        stage(kNewBuild + "\r\n");

        loadAndTick();

        EXPECT_EQ(readOwn(QStringLiteral("qvguard.exe")), kNewBuild + "\r\n");
        EXPECT_TRUE(runnable(QStringLiteral("qvguard.exe"))) << "whatever the mode of update.exe";
        // update.exe is kept after the copy; only update.ini is removed.
        EXPECT_EQ(readOwn(QStringLiteral("update.exe")), kNewBuild + "\r\n") << "update.exe stays";
        EXPECT_FALSE(ownExists(QStringLiteral("update.ini")));
        EXPECT_TRUE(desktop.msgBoxes().empty());
        EXPECT_FALSE(desktop.programEnded());
    }
}

TEST_F(StagedCopyTest, WithoutUpdateIniNothingIsCopied) {
    writeOwn(QStringLiteral("qvguard.exe"), "the build");
    writeOwn(QStringLiteral("update.exe"), "an earlier staged build");
    frmindex& window = load();
    // Without update.ini the timer is not armed and qvguard.exe stays as it was.
    EXPECT_FALSE(window.update->isActive());
    EXPECT_EQ(readOwn(QStringLiteral("qvguard.exe")), "the build");
}

struct FailedCopyCase {
    const char* name;
    std::function<void()> prepare;
};

void PrintTo(const FailedCopyCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedStagedCopyTest : public StagedCopyTest, public ::testing::WithParamInterface<FailedCopyCase> {};

// A failed copy keeps the old qvguard.exe and keeps update.ini with its attributes for the next
// start.
TEST_P(FailedStagedCopyTest, UpdateIniStaysForTheNextInstanceAndMessageTwoIsShownOnce) {
    writeOwn(QStringLiteral("qvguard.exe"), "the old build");
    stage("the new build");
    GetParam().prepare();

    loadAndTick();
    // Runs queued events so that any second message would have appeared before the count.
    QCoreApplication::processEvents();

    EXPECT_EQ(readOwn(QStringLiteral("qvguard.exe")), "the old build");
    EXPECT_TRUE(ownExists(QStringLiteral("update.ini")));
    EXPECT_EQ(sys::getAttributes(ownPath("update.ini")), sys::Hidden | sys::System);
    // Exactly one message, message 2, and the window stays shown.
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[2]);
    EXPECT_FALSE(desktop.programEnded());
    EXPECT_TRUE(ventana->isVisible());
}

// The copy fails either on a read-only target or on an update.exe replaced by a folder.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedStagedCopyTest,
    ::testing::Values(FailedCopyCase{"qvguard_exe_read_only",
                                     [] { sys::setAttributes("G:\\Guardian\\qvguard.exe", sys::ReadOnly); }},
                      FailedCopyCase{"update_exe_a_folder",
                                     [] {
                                         sys::deleteFile("G:\\Guardian\\update.exe");
                                         sys::makeFolder("G:\\Guardian\\update.exe");
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A qvguard.exe that another instance runs cannot be replaced, as on Windows:
// the copy waits for a start when none runs.
TEST_F(StagedCopyTest, AQvguardExeThatRunsIsLeftForTheNextInstance) {
    const auto qvguard = pc.hostPath(QStringLiteral("Guardian/qvguard.exe"));
    sys::test::installChild(qvguard);
    // Read after installChild, so it holds whatever that call put at qvguard.exe.
    const QByteArray before = readOwn(QStringLiteral("qvguard.exe"));
    stage("the new build");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child writes the "started" file to the path given here; the test waits for that file
    // before going on.
    environment.insert(QStringLiteral("QV_TEST_CHILD_OUT"),
                       QString::fromStdString(pc.hostPath(QStringLiteral("started")).string()));
    environment.insert(QStringLiteral("QV_TEST_CHILD_WAIT"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    ASSERT_TRUE(startAndWait(child, QString::fromStdString(qvguard.string())))
        << child.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return pc.exists(QStringLiteral("started")); }, 10000));

    loadAndTick();

    // The running qvguard.exe is left as it was, update.ini stays, and message 2 is shown once.
    EXPECT_EQ(readOwn(QStringLiteral("qvguard.exe")), before);
    EXPECT_TRUE(ownExists(QStringLiteral("update.ini")));
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[2]);
    // The child is killed and must end, so it is not left running after the test.
    child.kill();
    EXPECT_TRUE(endsWithin(child));
}

// With update.exe gone no instance can finish the update: update.ini goes
// without a word, so that no later start asks again.
TEST_F(StagedCopyTest, AStagedUpdateWhoseUpdateExeIsGoneIsDroppedSilently) {
    writeOwn(QStringLiteral("qvguard.exe"), "the old build");
    stage("the new build");
    // update.exe is deleted after staging, leaving update.ini pointing at a missing file.
    ASSERT_TRUE(sys::deleteFile(ownPath("update.exe")));

    loadAndTick();

    EXPECT_EQ(readOwn(QStringLiteral("qvguard.exe")), "the old build");
    // update.ini goes and no message is shown, while qvguard.exe stays as it was.
    EXPECT_FALSE(ownExists(QStringLiteral("update.ini")));
    EXPECT_TRUE(desktop.msgBoxes().empty());
    EXPECT_FALSE(desktop.programEnded());
}

} // namespace
} // namespace qv::test
