// The self-update against a real HTTP server on 127.0.0.1, on a program that
// lives in the root of a temporary device E:.
#include "scanner/self_update.h"

#include "components/update_server.h"
#include "components/update_signature.h"
#include "components/updater.h"
#include "components/vista_progress.h"
#include "detection/firmas.h"
#include "platform/desktop/glow_button.h"
#include "platform/system/attributes.h"
#include "platform/system/launch.h"
#include "scan/contexto.h"
#include "scanner/frmindex.h"
#include "scanner/self_update_cleanup.h"
#include "tests/scanner/frmindex_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/refusing_address.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/server_answers.h"
#include "tests/support/signed_update_server.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace qv {
namespace {

using test::ScopedEnv;

using test::HttpTestServer;

// 28 bytes repeated 300 times make 8400 bytes. The explicit length keeps the embedded NUL, and the
// CR, LF and other control bytes make any text-mode change visible in a comparison.
const QByteArray kNewProgram = QByteArray("MZ\x90\0\x03 the newer scanner \r\n\x1a", 28).repeated(300);

// A body that goes out in pieces, `delayMs` apart.
HttpTestServer::Response inPieces(const QByteArray& body, int pieceSize, int delayMs) {
    // The body goes out in pieceSize chunks with pieceDelay between them, so progress events fire
    // during the download.
    HttpTestServer::Response response = HttpTestServer::Response::ok(body);
    response.pieceSize = pieceSize;
    response.pieceDelay = std::chrono::milliseconds(delayMs);
    return response;
}

QString decimalText(const char* text) {
    // Expected percent texts use the system locale's decimal point, so a locale that writes a
    // comma still matches.
    return QString::fromLatin1(text).replace('.', QLocale::system().decimalPoint());
}

class UpdateTest : public ::testing::Test {
protected:
    // A program named quorvex at the root of E:, with message slots 0 to 3 set to "<message N>" so
    // the status label shows which slot the flow used.
    UpdateTest() {
        contexto_.desktop = &desktop_;
        contexto_.app_path = drive_.root();
        contexto_.app_exename = QStringLiteral("quorvex");
        for (int slot = 0; slot < 4; ++slot) {
            contexto_.mensajes[slot] = QStringLiteral("<message %1>").arg(slot);
        }
        drive_.write("quorvex.exe", "the running scanner");
        controls_.actualizaciones_lbl_firmasversion = new QLabel(&page_);
        controls_.actualizaciones_vistaprogress = new VistaProgress(&page_);
        // A maximum of 100 lets the bar's value be read directly as a percentage.
        controls_.actualizaciones_vistaprogress->setMax(100);
        controls_.actualizaciones_versionfirmas = new Updater(&page_);
        controls_.actualizaciones_nuevaversion = new Updater(&page_);
        // The updater is held by pointer so a test can drop it and build one with another flavour.
        selfUpdate_ = std::make_unique<SelfUpdate>(contexto_, controls_, quorvexUpdateFlavour());
    }

    void publish(const QString& version, const QByteArray& program) {
        // Publishes the version text, the program and a signature of exactly that program made
        // with the test server's own secret key.
        updates_.server.route("/info.txt", HttpTestServer::Response::ok(version.toLatin1()));
        updates_.server.route("/quorvex.exe", HttpTestServer::Response::ok(program));
        updates_.server.route("/quorvex.exe.sig", HttpTestServer::Response::ok(
                                                      signProgramFile(program, updates_.keys.secretKey)));
    }

    // Clicks the update button and waits until the flow has ended one way or
    // the other.
    void update() {
        selfUpdate_->actualizaciones_cmd_actualizar_Click();
        // A successful update ends the program, and every other outcome returns to idle. Either
        // one ends the wait.
        ASSERT_TRUE(test::waitUntil([&] { return !selfUpdate_->busy() || desktop_.programEnded(); },
                                    test::kProgramRoundTripCeilingMs));
    }

    QString status() const { return controls_.actualizaciones_lbl_firmasversion->text(); }

    // Only the running program is left on the device, as before the click.
    void expectNothingWritten() {
        EXPECT_FALSE(desktop_.programEnded());
        EXPECT_TRUE(desktop_.starts().empty());
        EXPECT_FALSE(drive_.exists("update.ini"));
        // These are the two versions the tests publish, so neither new file may exist.
        for (const char* name : {"Quorvex 0448.exe", "Quorvex 0446.exe"}) {
            EXPECT_FALSE(drive_.exists(name)) << name;
        }
        EXPECT_EQ(drive_.read("quorvex.exe"), "the running scanner");
    }

    test::TempDrive drive_{'E'};
    ScriptedDesktop desktop_;
    Contexto contexto_;
    test::SignedUpdateServer updates_;
    QWidget page_;
    UpdatePageControls controls_;
    std::unique_ptr<SelfUpdate> selfUpdate_;
};

TEST_F(UpdateTest, TheBuiltInVersionOnTheServerIsUpToDate) {
    // The server's text equals the built-in version, so the flow stops at message 1. The program
    // is never requested, and no new version is recorded.
    ASSERT_EQ(firmas::Version_Firmas(), "0447");
    publish("0447", kNewProgram);
    update();
    EXPECT_EQ(status(), "<message 1>");
    EXPECT_EQ(updates_.server.requestCount("/quorvex.exe"), 0);
    EXPECT_TRUE(contexto_.version_nueva.isEmpty());
    expectNothingWritten();
}

TEST_F(UpdateTest, ASuccessfulUpdateWritesTheNewFileAndUpdateIniAndStartsTheNewFile) {
    publish("0448", kNewProgram);
    update();
    ASSERT_TRUE(desktop_.programEnded()) << status().toStdString();
    EXPECT_EQ(contexto_.version_nueva, "0448");
    // The new file holds the download followed by CR LF, under a name made from "Quorvex " and the
    // version.
    EXPECT_EQ(drive_.read("Quorvex 0448.exe"), kNewProgram + "\r\n");
    EXPECT_EQ(drive_.read("update.ini"), "E:\\\\quorvex.exe\r\n");
    EXPECT_EQ(sys::getAttributes("E:\\update.ini"), sys::Hidden | sys::System);
    ASSERT_EQ(desktop_.starts().size(), 1u);
    EXPECT_EQ(desktop_.starts()[0].kind, ScriptedDesktop::StartCall::Kind::Program);
    EXPECT_EQ(desktop_.starts()[0].text, "E:\\\\Quorvex 0448.exe");
    EXPECT_EQ(desktop_.starts()[0].state, sys::WindowState::NormalFocus);
    // The old program file stays for the new instance to remove.
    EXPECT_EQ(drive_.read("quorvex.exe"), "the running scanner");
    EXPECT_EQ(updates_.server.requestCount("/quorvex.exe.sig"), 1);
}

// Any version other than the built-in one counts as new, so 0446 is installed like 0448.
TEST_F(UpdateTest, AnOlderVersionOnTheServerCountsAsNewAndIsInstalled) {
    publish("0446", kNewProgram);
    update();
    ASSERT_TRUE(desktop_.programEnded()) << status().toStdString();
    EXPECT_EQ(drive_.read("Quorvex 0446.exe"), kNewProgram + "\r\n");
    EXPECT_EQ(desktop_.starts().at(0).text, "E:\\\\Quorvex 0446.exe");
}

// None of these texts can be a file name: line ends, separators, a drive-relative path, an empty
// text, and a trailing NUL kept by the explicit length 5. Each ends at message 2.
TEST_F(UpdateTest, AVersionTextThatCannotNameAFileIsAFailureAndNothingIsFetched) {
    for (const QByteArray& text :
         {QByteArray("0447\r\n"), QByteArray("0448\n"), QByteArray("..\\..\\Windows\\x"), QByteArray("../x"),
          QByteArray("C:x"), QByteArray(""), QByteArray("0448\0", 5)}) {
        updates_.server.route("/info.txt", HttpTestServer::Response::ok(text));
        update();
        EXPECT_EQ(status(), "<message 2>") << text.toHex().constData();
        EXPECT_TRUE(contexto_.version_nueva.isEmpty());
    }
    // Across all seven texts the program file was never requested.
    EXPECT_EQ(updates_.server.requestCount("/quorvex.exe"), 0);
    expectNothingWritten();
}

TEST_F(UpdateTest, NoServerIsAConnectionError) {
    const test::RefusingAddress refusing;
    // The server setting points at an address that refuses connections, so the version check fails
    // at once.
    ScopedEnv nowhere("QUORVEX_UPDATE_SERVER", refusing.url(QString()).toStdString());
    update();
    EXPECT_EQ(status(), "<message 2>");
    expectNothingWritten();
}

// The signature must be the raw bytes made with the server's key over exactly this program. Each
// variant here fails with message 2 and leaves the drive as before.
TEST_F(UpdateTest, MissingOrWrongSignatureIsAFailedDownload) {
    const UpdateKeyPair stranger = makeUpdateKeyPair();
    const std::vector<std::optional<QByteArray>> signatures = {
        std::nullopt,                                                 // not published: 404
        signProgramFile(kNewProgram, stranger.secretKey),             // someone else's key
        signProgramFile(kNewProgram + "x", updates_.keys.secretKey),  // another file
        QByteArray(),                                                 // empty
        signProgramFile(kNewProgram, updates_.keys.secretKey).toHex() // not the raw bytes
    };
    publish("0448", kNewProgram);
    for (const auto& signature : signatures) {
        if (signature) {
            updates_.server.route("/quorvex.exe.sig", HttpTestServer::Response::ok(*signature));
        } else {
            updates_.server.route("/quorvex.exe.sig", HttpTestServer::Response::notFound());
        }
        update();
        EXPECT_EQ(status(), "<message 2>");
        expectNothingWritten();
    }
}

TEST_F(UpdateTest, ProgramFileNotReceivedIsAConnectionError) {
    publish("0448", kNewProgram);
    HttpTestServer::Response serverError = HttpTestServer::Response::ok("oops");
    serverError.status = 500;
    updates_.server.route("/quorvex.exe", serverError);
    update();
    EXPECT_EQ(status(), "<message 2>");
    // The program is fetched before its signature, so a failed program download means the
    // signature is never asked for.
    EXPECT_EQ(updates_.server.requestCount("/quorvex.exe.sig"), 0);
    expectNothingWritten();
}

// Each answer goes past the limit for its path: an endless version text, a 4097-byte signature,
// and a program stream one byte over 256 MiB.
TEST_F(UpdateTest, AnAnswerPastItsBoundIsAConnectionError) {
    const struct {
        const char* path;
        HttpTestServer::Response response;
    } cases[] = {
        {"/info.txt", HttpTestServer::Response::endlessOf("0448")},
        {"/quorvex.exe.sig", HttpTestServer::Response::ok(QByteArray(4097, 's'))},
        {"/quorvex.exe", HttpTestServer::Response::endlessOf("MZ", qint64{256} * 1024 * 1024 + 1)},
    };
    for (const auto& c : cases) {
        publish("0448", kNewProgram);
        // Routing after publish replaces only the one path under test.
        updates_.server.route(c.path, c.response);
        update();
        EXPECT_EQ(status(), "<message 2>") << c.path;
        expectNothingWritten();
    }
}

class RefusedAnswerTest : public UpdateTest, public ::testing::WithParamInterface<test::ServerAnswer> {};

// Each refused answer from the shared table must end at message 2 and leave the drive untouched.
TEST_P(RefusedAnswerTest, IsAConnectionErrorWithinItsBoundAndItsConnectionIsClosed) {
    if (test::measuredInAFreshProcess(test::peakBoundOf(GetParam()))) {
        return;
    }
    publish("0448", kNewProgram);
    updates_.server.route(GetParam().path, GetParam().response);
    const test::MemoryPeakWatch memory;
    update();
    EXPECT_EQ(status(), "<message 2>");
    expectNothingWritten();
    test::expectGivenUp(updates_.server, GetParam(), memory);
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedAnswerTest,
                         test::serverAnswerParams("/quorvex.exe", test::Outcome::Refused),
                         test::serverAnswerName);

class TakenAnswerTest : public UpdateTest, public ::testing::WithParamInterface<test::ServerAnswer> {};

// The answers the shared table marks as taken as sent still yield a complete install of 0448.
TEST_P(TakenAnswerTest, InstallsTheVersionItNames) {
    publish("0448", kNewProgram);
    updates_.server.route(GetParam().path, GetParam().response);
    update();
    ASSERT_TRUE(desktop_.programEnded()) << status().toStdString();
    EXPECT_EQ(contexto_.version_nueva, "0448");
    EXPECT_EQ(drive_.read("Quorvex 0448.exe"), kNewProgram + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, TakenAnswerTest,
                         test::serverAnswerParams("/quorvex.exe", test::Outcome::TakenAsSent),
                         test::serverAnswerName);

TEST_F(UpdateTest, AServerThatAnnouncesNoSizeShowsBytesAndZeroPerCent) {
    publish("0448", kNewProgram);
    HttpTestServer::Response noSize = inPieces(kNewProgram, 1000, 50);
    // Without a content length the total is unknown. Each line must show 0.0%, a positive byte
    // count over a total of zero or less, and an empty bar.
    noSize.sendContentLength = false;
    updates_.server.route("/quorvex.exe", noSize);
    QStringList lines;
    QList<int> bar;
    // Records the status and bar at each progress event of the program download only. page_ is the
    // context, so the connection ends with it.
    QObject::connect(controls_.actualizaciones_nuevaversion, &Updater::Progress, &page_,
                     [&](const DownloadRecord& x, float) {
                         if (x.Url.endsWith("/quorvex.exe")) {
                             lines << status();
                             bar << controls_.actualizaciones_vistaprogress->Value();
                         }
                     });
    update();
    ASSERT_TRUE(desktop_.programEnded());
    ASSERT_FALSE(lines.isEmpty());
    for (int i = 0; i < lines.size(); ++i) {
        // A progress status has three CR LF separated lines: message 3 with the version, the
        // percent, and "received / total".
        const QStringList parts = lines[i].split("\r\n");
        ASSERT_EQ(parts.size(), 3) << lines[i].toStdString();
        EXPECT_EQ(parts[0], "<message 3>0448");
        EXPECT_EQ(parts[1], decimalText("0.0%"));
        const QStringList bytes = parts[2].split(" / ");
        ASSERT_EQ(bytes.size(), 2) << parts[2].toStdString();
        EXPECT_GT(bytes[0].toInt(), 0);
        EXPECT_LE(bytes[1].toInt(), 0);
        EXPECT_EQ(bar[i], 0);
    }
}

TEST_F(UpdateTest, ProgressLinesFollowTheDownload) {
    publish("0448", kNewProgram);
    // 8400 bytes in 4200-byte pieces arrive in two pieces, 20 ms apart.
    updates_.server.route("/quorvex.exe", inPieces(kNewProgram, 4200, 20));
    QStringList lines;
    QObject::connect(controls_.actualizaciones_nuevaversion, &Updater::Progress, &page_,
                     [&](const DownloadRecord& x, float) {
                         if (x.Url.endsWith("/quorvex.exe")) {
                             lines << status();
                         }
                     });
    update();
    ASSERT_TRUE(desktop_.programEnded());
    ASSERT_FALSE(lines.isEmpty());
    const QString total = QString::number(kNewProgram.size());
    // The last event reports the whole file: 8400 / 8400 at 100.0%, with the bar full.
    EXPECT_EQ(lines.last(), "<message 3>0448\r\n" + decimalText("100.0%") + "\r\n" + total + " / " + total);
    EXPECT_EQ(controls_.actualizaciones_vistaprogress->Value(), 100);
}

TEST_F(UpdateTest, ASecondClickWhileACheckRunsDoesNothing) {
    publish("0447", kNewProgram);
    // The version text "0447" goes out one byte at a time, 100 ms apart.
    updates_.server.route("/info.txt", inPieces("0447", 1, 100));
    selfUpdate_->actualizaciones_cmd_actualizar_Click();
    ASSERT_TRUE(selfUpdate_->busy());
    // The answer comes in four pieces 100 ms apart, and its end reaches the check
    // only while this thread runs its events, so the check is still under way at
    // the second click.
    ASSERT_TRUE(test::waitUntil([&] { return updates_.server.requestCount("/info.txt") == 1; }));
    // A marker that a second check would overwrite if the click were not ignored.
    controls_.actualizaciones_lbl_firmasversion->setText("still checking");
    selfUpdate_->actualizaciones_cmd_actualizar_Click();
    EXPECT_EQ(status(), "still checking");
    ASSERT_TRUE(test::waitUntil([&] { return !selfUpdate_->busy(); }, 20000));
    EXPECT_EQ(updates_.server.requestCount("/info.txt"), 1);
    // The slow answer still completes the first check, which reports the version as up to date.
    EXPECT_EQ(status(), "<message 1>");
    // Once the check is over the button works again.
    update();
    EXPECT_EQ(updates_.server.requestCount("/info.txt"), 2);
}

// When starting the new file fails, the update removes both files it wrote and reports message 2.
// A later attempt with a working start still succeeds.
TEST_F(UpdateTest, AFailedStartRemovesWhatTheUpdateWroteAndKeepsTheProgramUsable) {
    publish("0448", kNewProgram);
    desktop_.setStartResult(false);
    update();
    EXPECT_EQ(status(), "<message 2>");
    ASSERT_EQ(desktop_.starts().size(), 1u);
    EXPECT_FALSE(desktop_.programEnded());
    EXPECT_FALSE(drive_.exists("update.ini"));
    EXPECT_FALSE(drive_.exists("Quorvex 0448.exe"));
    EXPECT_EQ(drive_.read("quorvex.exe"), "the running scanner");
    desktop_.setStartResult(true);
    update();
    EXPECT_TRUE(desktop_.programEnded());
}

TEST_F(UpdateTest, UpdateIniThatCannotBeWrittenRemovesTheNewFile) {
    publish("0448", kNewProgram);
    drive_.write("update.ini", "E:\\\\older.exe\r\n");
    // A read-only update.ini left from before cannot be rewritten, so the update fails after
    // downloading.
    ASSERT_TRUE(sys::setAttributes("E:\\update.ini", sys::ReadOnly | sys::Hidden | sys::System));
    update();
    EXPECT_EQ(status(), "<message 2>");
    EXPECT_TRUE(desktop_.starts().empty());
    EXPECT_FALSE(drive_.exists("Quorvex 0448.exe"));
    // A file that was there before is not this attempt's to remove.
    EXPECT_EQ(drive_.read("update.ini"), "E:\\\\older.exe\r\n");
    // Normal attributes let the temporary drive delete the file afterwards.
    ASSERT_TRUE(sys::setAttributes("E:\\update.ini", sys::Normal));
}

TEST_F(UpdateTest, ANewFileThatCannotBeWrittenIsAFailure) {
    publish("0448", kNewProgram);
    // A folder under the new file's name keeps the file from being written. The flow then fails
    // before update.ini is touched.
    drive_.makeFolder("Quorvex 0448.exe");
    update();
    EXPECT_EQ(status(), "<message 2>");
    EXPECT_TRUE(desktop_.starts().empty());
    EXPECT_FALSE(drive_.exists("update.ini"));
}

TEST_F(UpdateTest, AVersionThatNamesTheRunningProgramIsNotWrittenOverIt) {
    // The running program already carries the name 0448 would get. The update fails rather than
    // write over it.
    contexto_.app_exename = QStringLiteral("Quorvex 0448");
    drive_.write("Quorvex 0448.exe", "the running scanner");
    publish("0448", kNewProgram);
    update();
    EXPECT_EQ(status(), "<message 2>");
    EXPECT_EQ(drive_.read("Quorvex 0448.exe"), "the running scanner");
    EXPECT_TRUE(desktop_.starts().empty());
}

TEST_F(UpdateTest, ABuildThatStagesItsUpdateNamesTheStagedFileInUpdateIni) {
    // The fixture's updater is dropped first, so only this one works on the shared controls.
    selfUpdate_.reset();
    // The flavour fetches /qvguard.exe, always names the file update.exe whatever the version, and
    // has update.ini name that staged file.
    UpdateFlavour staged{"/qvguard.exe", [](const QString&) { return QStringLiteral("update.exe"); },
                         UpdateFlavour::IniNames::StagedFile};
    SelfUpdate guardUpdate(contexto_, controls_, staged);
    updates_.server.route("/info.txt", HttpTestServer::Response::ok("0448"));
    updates_.server.route("/qvguard.exe", HttpTestServer::Response::ok(kNewProgram));
    updates_.server.route("/qvguard.exe.sig", HttpTestServer::Response::ok(
                                                  signProgramFile(kNewProgram, updates_.keys.secretKey)));
    guardUpdate.actualizaciones_cmd_actualizar_Click();
    ASSERT_TRUE(test::waitUntil([&] { return desktop_.programEnded() || !guardUpdate.busy(); },
                                test::kProgramRoundTripCeilingMs));
    ASSERT_TRUE(desktop_.programEnded()) << status().toStdString();
    EXPECT_EQ(updates_.server.requestCount("/quorvex.exe"), 0);
    EXPECT_EQ(drive_.read("update.exe"), kNewProgram + "\r\n");
    EXPECT_EQ(drive_.read("update.ini"), "E:\\\\update.exe\r\n");
    EXPECT_EQ(desktop_.starts().at(0).text, "E:\\\\update.exe");
}

// 45.5 and 46.5 both give a bar of 46 by rounding half to even. 2.45f is stored just above 2.45,
// so its text rounds to 2.5 while its bar is 2. 250 is not clamped.
TEST(UpdateProgress, PerCentWithOneDecimalAndTheBarRoundedHalfToEven) {
    struct Case {
        float percent;
        const char* text;
        int bar;
    };
    const Case cases[] = {
        {45.68f, "45.7", 46}, {0.44f, "0.4", 0},      {45.5f, "45.5", 46},    {46.5f, "46.5", 46},
        {0.0f, "0.0", 0},     {100.0f, "100.0", 100}, {250.0f, "250.0", 250}, {2.45f, "2.5", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressPercentText(c.percent), decimalText(c.text)) << c.percent;
        EXPECT_EQ(progressBarValue(c.percent), c.bar) << c.percent;
    }
}

TEST(UpdateServer, QuorvexUpdateServerReplacesTheDefaultHost) {
    {
        ScopedEnv none("QUORVEX_UPDATE_SERVER", "");
        // An empty setting falls back to the default host.
        EXPECT_EQ(updateAddress("/info.txt"), QString(kDefaultUpdateServer) + "/info.txt");
        EXPECT_TRUE(QString(kDefaultUpdateServer).endsWith(".example"));
    }
    ScopedEnv mirror("QUORVEX_UPDATE_SERVER", "http://127.0.0.1:8080/");
    // The setting's trailing slash and the path's leading slash join into a single slash.
    EXPECT_EQ(updateAddress("/quorvex.exe"), "http://127.0.0.1:8080/quorvex.exe");
}

// A version must be 1 to 64 characters that can stand as a file name. Separators, a colon,
// wildcards, quotes, angle brackets, a pipe, control characters including tab and DEL, U+2028, "."
// and ".." are refused.
TEST(UpdateServer, OnlyTextsThatCanStandInAFileNameAreVersions) {
    const QString longest(64, '9');
    struct Case {
        QString text;
        bool version;
    };
    const Case cases[] = {
        {"0448", true},
        {"0447b", true},
        {"1.2", true},
        {longest, true},
        {longest + "9", false},
        {"", false},
        {".", false},
        {"..", false},
        {"0448\r\n", false},
        {"0448\r", false},
        {"a\\b", false},
        {"a/b", false},
        {"C:", false},
        {"a*", false},
        {"a?", false},
        {"a\"", false},
        {"a<", false},
        {"a>", false},
        {"a|", false},
        {"a\tb", false},
        {QString("a") + QChar(0x7f), false},
        {QString("a") + QChar(0x2028), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isVersionText(c.text), c.version) << c.text.toStdString();
    }
}

// The named file must be a .exe directly in the program folder, and not the running program.
// Letter case and a doubled backslash after the folder are tolerated. Dot segments, other drives,
// relative names and an empty folder are refused.
TEST(UpdateCleanUp, OnlyAProgramFileDirectlyInTheOwnFolderMayBeDeleted) {
    struct Case {
        const char* named;
        const char* folder;
        bool allowed;
    };
    const Case cases[] = {
        {"E:\\\\quorvex.exe", "E:\\", true},
        {"E:\\quorvex.exe", "E:\\", true},
        {"e:\\QUORVEX.EXE", "E:\\", true},
        {"C:\\Apps\\Quorvex\\quorvex.exe", "C:\\Apps\\Quorvex", true},
        {"c:\\apps\\quorvex\\\\old.exe", "C:\\Apps\\Quorvex", true},
        {"E:\\\\Quorvex 0448.exe", "E:\\", false}, // the running program
        {"E:\\\\quorvex.ini", "E:\\", false},      // no program file
        {"E:\\\\quorvex", "E:\\", false},
        {"C:\\Windows\\explorer.exe", "E:\\", false}, // another folder
        {"E:\\sub\\quorvex.exe", "E:\\", false},      // below the own folder
        {"E:\\sub\\..\\quorvex.exe", "E:\\", false},
        {"E:\\.\\quorvex.exe", "E:\\", false},
        {"E:\\x/../quorvex.exe", "E:\\", false},
        {"F:\\quorvex.exe", "E:\\", false},
        {"quorvex.exe", "E:\\", false},
        {"", "E:\\", false},
        {"E:\\quorvex.exe", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayDeleteAfterUpdate(c.named, c.folder, "Quorvex 0448.exe"), c.allowed) << c.named;
    }
}

// The old file is deleted only when its name is allowed. update.ini stays, unchanged and still
// hidden and system, only when an allowed old file cannot be deleted.
TEST(UpdateCleanUp, DeletesTheOldProgramFileAndUpdateIniOrKeepsUpdateIniForTheNextStart) {
    struct Case {
        const char* what;
        QByteArray iniLine;
        const char* oldFile;  // a file on the device before the clean-up, or nullptr
        bool oldFileReadOnly; // so that it cannot be deleted
        bool oldFileStays;
        bool iniStays;
    };
    const Case cases[] = {
        {"the old program file", "E:\\\\quorvex.exe", "quorvex.exe", false, false, false},
        {"the old program file already gone", "E:\\\\quorvex.exe", nullptr, false, false, false},
        {"an old program file that cannot be deleted", "E:\\\\quorvex.exe", "quorvex.exe", true, true, true},
        {"a program file below the own folder", "E:\\sub\\quorvex.exe", "sub\\quorvex.exe", false, true,
         false},
        {"a file that is no program file", "E:\\\\notes.txt", "notes.txt", false, true, false},
        {"an empty update.ini", "", nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDrive drive('E');
        ScriptedDesktop desktop;
        Contexto contexto;
        contexto.desktop = &desktop;
        contexto.app_path = drive.root();
        contexto.app_exename = QStringLiteral("Quorvex 0448");
        drive.write("Quorvex 0448.exe", "the new scanner");
        // A null oldFile means that case writes no old file at all.
        const QString oldFile = c.oldFile != nullptr ? QString::fromLatin1(c.oldFile) : QString();
        if (!oldFile.isEmpty()) {
            drive.write(oldFile, "the old scanner");
            if (c.oldFileReadOnly) {
                ASSERT_TRUE(sys::setAttributes(("E:\\" + oldFile).toStdString(), sys::ReadOnly));
            }
        }
        drive.write("update.ini", c.iniLine + "\r\n");
        ASSERT_TRUE(sys::setAttributes("E:\\update.ini", sys::Hidden | sys::System));

        cleanUpAfterUpdate(contexto);

        if (!oldFile.isEmpty()) {
            EXPECT_EQ(drive.exists(oldFile), c.oldFileStays);
            // Resetting the attributes lets the next case's drive, and this one's removal,
            // proceed.
            sys::setAttributes(("E:\\" + oldFile).toStdString(), sys::Normal);
        }
        ASSERT_EQ(drive.exists("update.ini"), c.iniStays);
        if (c.iniStays) {
            EXPECT_EQ(drive.read("update.ini"), c.iniLine + "\r\n");
            EXPECT_EQ(sys::getAttributes("E:\\update.ini"), sys::Hidden | sys::System);
        }
        // The new, running program is never touched by the clean-up.
        EXPECT_EQ(drive.read("Quorvex 0448.exe"), "the new scanner");
        EXPECT_TRUE(desktop.msgBoxes().empty());
    }
}

} // namespace
} // namespace qv

namespace qv::test {
namespace {

// The updates page of the real main window.
class UpdatesPageInWindowTest : public FrmindexFixture {};

TEST_F(UpdatesPageInWindowTest, TheUpdateButtonChecksTheServer) {
    HttpTestServer server;
    server.route("/info.txt", HttpTestServer::Response::ok("0447"));
    ScopedEnv serverSetting("QUORVEX_UPDATE_SERVER", server.url("").toStdString());
    frmindex& window = load();
    window.lbl_menu_actualizaciones_Click();
    // The updates page shows the built-in version 0447 before any check.
    EXPECT_TRUE(window.actualizaciones_lbl_firmasversion->text().endsWith("0447"));

    window.actualizaciones_cmd_actualizar->click();
    // The click sets message 0 at once. Message 1 replaces it when the check finds the server's
    // 0447.
    EXPECT_EQ(window.actualizaciones_lbl_firmasversion->text(), contexto.mensajes[0]);
    ASSERT_TRUE(waitUntil([&] { return !window.selfUpdate().busy(); }, 20000));
    EXPECT_EQ(window.actualizaciones_lbl_firmasversion->text(), contexto.mensajes[1]);
    EXPECT_EQ(server.requestCount("/info.txt"), 1);
}

} // namespace
} // namespace qv::test
