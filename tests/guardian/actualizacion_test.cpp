// The guardian's update of qvguard against a real HTTP server on 127.0.0.1,
// with the guardian's folder on a temporary fixed drive: the schedule on a
// tick count the test drives, the version check against info.ini, the signed
// program file, the manual update and the external updater.
#include "guardian/actualizacion.h"

#include "components/update_signature.h"
#include "components/updater.h"
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "guardian/form2.h"
#include "platform/system/attributes.h"
#include "platform/system/launch.h"
#include "tests/platform/system/child_process.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/server_answers.h"
#include "tests/support/signed_update_server.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_drive.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::guardian {
namespace {

using test::HttpTestServer;
using test::ScopedEnv;

// The length given keeps the bytes after the embedded NUL, which a C-string constructor would stop
// at. The 200 copies make the program file 5600 bytes.
const QByteArray kNewQvguard = QByteArray("MZ\x90\0\x03 the newer qvguard \r\n\x1a", 28).repeated(200);
const QByteArray kOldQvguard = "the qvguard in place";

const QString kUpToDate = QStringLiteral("Now you have the latest version of signatures quorvex.");
const QString kConnectionError = QStringLiteral(
    "Connection error, verify that your firewall allows access or check your Internet connection");
const QString kUpdatedTo =
    QStringLiteral("Quorvex Antivirus has been updated successfully to version signature ");

// Each test starts with an old qvguard.exe on drive F, the guardian's folder set to F:\Quorvex and
// English texts. The ActualizacionGuardian is built last, once contexto_ already holds the desktop
// and folder it is given.
class GuardianUpdateTest : public ::testing::Test {
protected:
    GuardianUpdateTest() {
        drive_.write("Quorvex\\qvguard.exe", kOldQvguard);
        contexto_.desktop = &desktop_;
        contexto_.carpeta = QStringLiteral("F:\\Quorvex");
        update_ = std::make_unique<ActualizacionGuardian>(contexto_);
        update_->aplicarIdioma(Idioma::english);
    }

    // Ends the update first, then deletes every Form2 popup still on screen, so no popup of one
    // test is left for the next, where Form2::openCount is counted.
    ~GuardianUpdateTest() override {
        update_.reset();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<Form2*>(window) != nullptr) {
                delete window;
            }
        }
    }

    frmindex& ventana() { return update_->ventana(); }

    // Publishes a version text and a program file with a signature of exactly those bytes by the
    // server's own key. Tests that break one answer route that path again after this call.
    void publish(const QByteArray& version, const QByteArray& program) {
        updates_.server.route("/info.txt", HttpTestServer::Response::ok(version));
        updates_.server.route("/qvguard.exe", HttpTestServer::Response::ok(program));
        updates_.server.route("/qvguard.exe.sig", HttpTestServer::Response::ok(
                                                      signProgramFile(program, updates_.keys.secretKey)));
    }

    // A check is under way while either download list is non-empty. The schedule tests read this
    // after each tick to see whether that tick started a check.
    bool checking() {
        return !ventana().actu_downloadINFO->CurrentDownloads().isEmpty() ||
               !ventana().actu_downloadUPDATE->CurrentDownloads().isEmpty();
    }

    // Waits for the popup that ends the check under way; returns its message.
    QString popupAfterCheck() {
        // Remembers the popup already shown, so a popup of an earlier check still on screen is not
        // taken for this one. The wait is bounded by the round-trip ceiling, and a missing popup
        // fails the test with an empty message.
        const Form2* before = ventana().aviso;
        if (!test::waitUntil([&] { return ventana().aviso != nullptr && ventana().aviso != before; },
                             test::kProgramRoundTripCeilingMs)) {
            ADD_FAILURE() << "no popup";
            return {};
        }
        // Once the popup is up, both downloads must be over, and the title must be the current
        // language's notice title.
        EXPECT_FALSE(checking());
        EXPECT_EQ(ventana().aviso->lbl_titulo->text(), ventana().mensajes[kTituloAviso]);
        return ventana().aviso->lbl_info->text();
    }

    // A check now, from the tray menu.
    QString checkNow() {
        update_->update_auto_Click();
        return popupAfterCheck();
    }

    QByteArray qvguard() const { return drive_.read("Quorvex\\qvguard.exe"); }
    // Whether qvguard.exe may be started.
    bool qvguardRuns() const { return ::access(drive_.hostPath("Quorvex\\qvguard.exe").c_str(), X_OK) == 0; }

    // Drive letter F matches the folder F:\Quorvex given to the guardian.
    test::TempDrive drive_{'F', 3};
    ScriptedDesktop desktop_;
    Contexto contexto_;
    test::SignedUpdateServer updates_;
    // Held by pointer so the destructor can end it before the popups are deleted.
    std::unique_ptr<ActualizacionGuardian> update_;
};

// --- the version check ---

struct CheckCase {
    const char* name;
    std::optional<QByteArray> infoIni; // before the check; none: no info.ini
    QByteArray serverText;
    // Whether the check is expected to fetch, install and record the server's text.
    bool updates;
};

class VersionCheckTest : public GuardianUpdateTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(VersionCheckTest, TheServersTextAgainstTheFirstLineOfInfoIni) {
    const CheckCase& c = GetParam();
    if (c.infoIni) {
        drive_.write("Quorvex\\info.ini", *c.infoIni);
    }
    publish(c.serverText, kNewQvguard);

    const QString message = checkNow();

    // On an update, the program file gets the new bytes with CR LF appended, info.ini holds the
    // server's text and CR LF, and the signature is fetched once.
    if (c.updates) {
        EXPECT_EQ(message, kUpdatedTo + QString::fromLatin1(c.serverText));
        EXPECT_EQ(qvguard(), kNewQvguard + "\r\n");
        EXPECT_EQ(drive_.read("Quorvex\\info.ini"), c.serverText + "\r\n");
        EXPECT_EQ(ventana().version_nueva, QString::fromLatin1(c.serverText));
        EXPECT_EQ(updates_.server.requestCount("/qvguard.exe.sig"), 1);
    } else {
        // Up to date: nothing past the version text is fetched, and info.ini is neither made nor
        // removed.
        EXPECT_EQ(message, kUpToDate);
        EXPECT_EQ(qvguard(), kOldQvguard);
        EXPECT_EQ(drive_.exists("Quorvex\\info.ini"), c.infoIni.has_value());
        EXPECT_EQ(updates_.server.requestCount("/qvguard.exe"), 0);
    }
}

// The text is compared for equality with the first line of info.ini, not ordered: 0449 recorded
// against 0448 served still updates, and letter case, a trailing blank or an embedded line end
// each make the texts differ. With no info.ini any non-empty text updates, while an empty one is
// up to date.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckTest,
    ::testing::Values(CheckCase{"no_record_takes_any_text_as_new", std::nullopt, "0448", true},
                      CheckCase{"no_record_and_an_empty_text_is_up_to_date", std::nullopt, "", false},
                      CheckCase{"same_text_is_up_to_date", QByteArray("0448\r\n"), "0448", false},
                      CheckCase{"only_the_first_line_counts", QByteArray("0448\r\nold\r\n"), "0448", false},
                      CheckCase{"an_older_text_counts_as_new", QByteArray("0449\r\n"), "0448", true},
                      CheckCase{"letter_case_counts", QByteArray("v448\r\n"), "V448", true},
                      CheckCase{"blanks_count", QByteArray("0448\r\n"), "0448 ", true},
                      CheckCase{"a_text_with_a_line_end_never_matches", QByteArray("0448\r\n"), "0448\r\n",
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// info.ini ends up as "0448\r\n\r\n", whose first line "0448" never equals the served "0448\r\n".
// So each check fetches the program again: two requests for two checks.
TEST_F(GuardianUpdateTest, ATextWithALineEndUpdatesAtEveryCheck) {
    publish("0448\r\n", kNewQvguard);
    EXPECT_EQ(checkNow(), kUpdatedTo + "0448\r\n");
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0448\r\n\r\n");
    EXPECT_EQ(checkNow(), kUpdatedTo + "0448\r\n");
    EXPECT_EQ(updates_.server.requestCount("/qvguard.exe"), 2);
}

// The last two bytes are no UTF-8. The popup shows each byte as the character of that code, while
// info.ini keeps the raw bytes, so the second check finds them equal and fetches nothing.
TEST_F(GuardianUpdateTest, InfoIniKeepsTheBytesOfTheTextSoTheNextCheckIsUpToDate) {
    const QByteArray version("0448 \xe9\x81", 7);
    publish(version, kNewQvguard);
    EXPECT_EQ(checkNow(), kUpdatedTo + QString::fromUtf8("0448 \u00e9\u0081"));
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), version + "\r\n");
    EXPECT_EQ(checkNow(), kUpToDate);
    EXPECT_EQ(updates_.server.requestCount("/qvguard.exe"), 1);
}

TEST_F(GuardianUpdateTest, AnUpdateRemovesTheStagedUpdateOfAnOlderBuild) {
    // update.ini names the staged file with doubled backslashes, and its hidden and system
    // attributes do not stop its removal.
    drive_.write("Quorvex\\update.ini", "F:\\\\Quorvex\\\\update.exe\r\n");
    drive_.write("Quorvex\\update.exe", "an older qvguard");
    ASSERT_TRUE(sys::setAttributes("F:\\Quorvex\\update.ini", sys::Hidden | sys::System));
    publish("0448", kNewQvguard);
    EXPECT_EQ(checkNow(), kUpdatedTo + "0448");
    EXPECT_FALSE(drive_.exists("Quorvex\\update.ini"));
    EXPECT_FALSE(drive_.exists("Quorvex\\update.exe"));
}

// Only an update removes a staged update.exe; an up-to-date check keeps it.
TEST_F(GuardianUpdateTest, AnUpToDateCheckLeavesAStagedUpdateAlone) {
    drive_.write("Quorvex\\info.ini", "0448\r\n");
    drive_.write("Quorvex\\update.exe", "a newer qvguard");
    publish("0448", kNewQvguard);
    EXPECT_EQ(checkNow(), kUpToDate);
    EXPECT_TRUE(drive_.exists("Quorvex\\update.exe"));
}

// --- failures: the connection-error popup, nothing written, the next check
// tries again ---

struct FailureCase {
    const char* name;
    // Changes one answer of the published server. The keys let a case sign with the server's own
    // key.
    std::function<void(HttpTestServer&, const UpdateKeyPair&)> breakServer;
};

class UpdateFailureTest : public GuardianUpdateTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateFailureTest, AFailedCheckShowsTheConnectionErrorAndWritesNothing) {
    drive_.write("Quorvex\\info.ini", "0447\r\n");
    // A staged update.exe is planted to show that a failed check removes nothing.
    drive_.write("Quorvex\\update.exe", "a staged qvguard");
    publish("0448", kNewQvguard);
    GetParam().breakServer(updates_.server, updates_.keys);

    EXPECT_EQ(checkNow(), kConnectionError);
    EXPECT_EQ(qvguard(), kOldQvguard);
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0447\r\n");
    EXPECT_TRUE(drive_.exists("Quorvex\\update.exe"));

    // Not a lost update: the next check fetches the program again.
    publish("0448", kNewQvguard);
    EXPECT_EQ(checkNow(), kUpdatedTo + "0448");
    EXPECT_EQ(qvguard(), kNewQvguard + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFailureTest,
    ::testing::Values(
        FailureCase{"no_version_text",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        s.route("/info.txt", HttpTestServer::Response::withStatus(500, "oops"));
                    }},
        FailureCase{"no_program_file",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        s.route("/qvguard.exe", HttpTestServer::Response::notFound());
                    }},
        FailureCase{"no_signature",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        s.route("/qvguard.exe.sig", HttpTestServer::Response::notFound());
                    }},
        FailureCase{"a_signature_by_another_key",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        s.route("/qvguard.exe.sig", HttpTestServer::Response::ok(signProgramFile(
                                                        kNewQvguard, makeUpdateKeyPair().secretKey)));
                    }},
        FailureCase{"a_signature_of_other_bytes",
                    [](HttpTestServer& s, const UpdateKeyPair& keys) {
                        s.route("/qvguard.exe.sig", HttpTestServer::Response::ok(
                                                        signProgramFile(kNewQvguard + "x", keys.secretKey)));
                    }},
        FailureCase{"a_signature_of_the_wrong_size",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        s.route("/qvguard.exe.sig", HttpTestServer::Response::ok("not a signature"));
                    }},
        FailureCase{"a_version_text_past_its_bound",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        // An answer that never ends; the check must stop at its bound instead of
                        // reading on.
                        s.route("/info.txt", HttpTestServer::Response::endlessOf("0448"));
                    }},
        FailureCase{"a_signature_past_its_bound",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        // 4097 bytes, that is 4096 + 1.
                        s.route("/qvguard.exe.sig", HttpTestServer::Response::ok(QByteArray(4097, 's')));
                    }},
        FailureCase{"a_program_file_past_its_bound",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        // 256 MiB and one byte of repeated "MZ".
                        s.route("/qvguard.exe",
                                HttpTestServer::Response::endlessOf("MZ", qint64{256} * 1024 * 1024 + 1));
                    }},
        FailureCase{"a_program_file_cut_short",
                    [](HttpTestServer& s, const UpdateKeyPair&) {
                        // The header announces the whole file's length, but only its first 100
                        // bytes are sent.
                        HttpTestServer::Response cut = HttpTestServer::Response::ok(kNewQvguard.left(100));
                        cut.announcedLength = kNewQvguard.size();
                        s.route("/qvguard.exe", cut);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// An endless chunked "/info.txt" once took the guardian to 2.8 GB without a
// popup, and a compressed one was written to info.ini as the version: every
// answer without end now ends at its bound, and every compressed one at its
// headers.
class RefusedAnswerTest : public GuardianUpdateTest,
                          public ::testing::WithParamInterface<test::ServerAnswer> {};

TEST_P(RefusedAnswerTest, ShowsTheConnectionErrorWithinItsBoundAndClosesTheConnection) {
    // When measuredInAFreshProcess returns true, the test ends here with nothing checked in this
    // process.
    if (test::measuredInAFreshProcess(test::peakBoundOf(GetParam()))) {
        return;
    }
    drive_.write("Quorvex\\info.ini", "0447\r\n");
    publish("0448", kNewQvguard);
    updates_.server.route(GetParam().path, GetParam().response);
    // Made after the server is set up, so the watch covers the check alone.
    const test::MemoryPeakWatch memory;

    EXPECT_EQ(checkNow(), kConnectionError);
    EXPECT_EQ(qvguard(), kOldQvguard);
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0447\r\n");
    test::expectGivenUp(updates_.server, GetParam(), memory);
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedAnswerTest,
                         test::serverAnswerParams("/qvguard.exe", test::Outcome::Refused),
                         test::serverAnswerName);

class TakenAnswerTest : public GuardianUpdateTest,
                        public ::testing::WithParamInterface<test::ServerAnswer> {};

// Answers that serverAnswerParams marks as taken as sent install and record the version just as
// the plain answer does.
TEST_P(TakenAnswerTest, InstallsTheVersionItNamesAndRecordsIt) {
    drive_.write("Quorvex\\info.ini", "0447\r\n");
    publish("0448", kNewQvguard);
    updates_.server.route(GetParam().path, GetParam().response);

    EXPECT_EQ(checkNow(), kUpdatedTo + "0448");
    EXPECT_EQ(qvguard(), kNewQvguard + "\r\n");
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0448\r\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, TakenAnswerTest,
                         test::serverAnswerParams("/qvguard.exe", test::Outcome::TakenAsSent),
                         test::serverAnswerName);

TEST_F(GuardianUpdateTest, AProgramFileThatCannotBeReplacedShowsTheConnectionError) {
    drive_.write("Quorvex\\info.ini", "0447\r\n");
    // A read-only qvguard.exe cannot be replaced. The record stays at 0447, so the next check
    // tries again.
    ASSERT_TRUE(sys::setAttributes("F:\\Quorvex\\qvguard.exe", sys::ReadOnly));
    publish("0448", kNewQvguard);
    EXPECT_EQ(checkNow(), kConnectionError);
    EXPECT_EQ(qvguard(), kOldQvguard);
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0447\r\n");
    // Put back after the checks; as EXPECTs they do not end the test early.
    ASSERT_TRUE(sys::setAttributes("F:\\Quorvex\\qvguard.exe", sys::Normal));
}

// Windows keeps the program file of a running qvguard: the update fails as a
// failed write does, and the next check, once qvguard has ended, tries again.
TEST_F(GuardianUpdateTest, AQvguardThatRunsIsUpdatedByTheFirstCheckAfterItEnds) {
    drive_.write("Quorvex\\info.ini", "0447\r\n");
    const auto program = drive_.hostPath("Quorvex\\qvguard.exe");
    // installChild puts a runnable child program in qvguard.exe's place, and running keeps its
    // bytes to show later that they stay.
    sys::test::installChild(program);
    const QByteArray running = qvguard();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QV_TEST_CHILD_OUT", QString::fromStdString(drive_.hostPath("started").string()));
    environment.insert("QV_TEST_CHILD_WAIT", "1");
    child.setProcessEnvironment(environment);
    ASSERT_TRUE(test::startAndWait(child, QString::fromStdString(program.string())))
        << child.errorString().toStdString();
    // Waits up to 10000 ms for the file named in QV_TEST_CHILD_OUT, so the check runs against a
    // started child.
    ASSERT_TRUE(test::waitUntil([&] { return drive_.exists("started"); }, 10000));
    publish("0448", kNewQvguard);

    EXPECT_EQ(checkNow(), kConnectionError);
    EXPECT_EQ(qvguard(), running);
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0447\r\n");

    child.kill();
    ASSERT_TRUE(test::endsWithin(child));
    // Once the child has ended, the same check installs the program, and the replaced file can
    // still be started.
    EXPECT_EQ(checkNow(), kUpdatedTo + "0448");
    EXPECT_EQ(qvguard(), kNewQvguard + "\r\n");
    EXPECT_TRUE(qvguardRuns());
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0448\r\n");
}

// A folder named info.ini is no record: the check counts as a change, and the
// record that cannot be written afterwards is reported.
TEST_F(GuardianUpdateTest, AnInfoIniThatCannotBeWrittenShowsTheConnectionError) {
    // A folder where info.ini should be is read as no record, so the check installs the program.
    // Writing the record then fails, and that failure is what the popup reports.
    drive_.makeFolder("Quorvex\\info.ini");
    publish("0448", kNewQvguard);
    EXPECT_EQ(checkNow(), kConnectionError);
    EXPECT_EQ(qvguard(), kNewQvguard + "\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(drive_.hostPath("Quorvex\\info.ini")));
}

// An info.ini that cannot be read is no record: no version is known, so the
// check fetches. A named pipe in its place never holds the check up, and stays
// (the record that cannot be written is reported); a link off the drive is
// neither read nor written through, and gives way to the record.
struct UnreadableRecordCase {
    const char* name;
    std::function<void(const std::filesystem::path& infoIni, const std::filesystem::path& outside)> plant;
    bool recordWritten;
};

class UnreadableRecordTest : public GuardianUpdateTest,
                             public ::testing::WithParamInterface<UnreadableRecordCase> {};

TEST_P(UnreadableRecordTest, TheCheckFetchesAsIfThereWereNoRecord) {
    const UnreadableRecordCase& c = GetParam();
    QTemporaryDir outsideFolder;
    // The outside file holds the same text as the server. A check that read it through the link
    // would find itself up to date and fetch nothing.
    const std::filesystem::path outside = outsideFolder.filePath(QStringLiteral("info.ini")).toStdString();
    { std::ofstream(outside, std::ios::binary) << "0448\r\n"; }
    c.plant(drive_.hostPath("Quorvex\\info.ini"), outside);
    publish("0448", kNewQvguard);

    EXPECT_EQ(checkNow(), c.recordWritten ? kUpdatedTo + "0448" : kConnectionError);

    EXPECT_EQ(qvguard(), kNewQvguard + "\r\n");
    // Exactly one program download shows the planted record was not read as 0448.
    EXPECT_EQ(updates_.server.requestCount("/qvguard.exe"), 1);
    if (c.recordWritten) {
        // symlink_status looks at info.ini itself, so this holds only where the link was replaced
        // by a plain file.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(drive_.hostPath("Quorvex\\info.ini"))));
        EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0448\r\n");
    }
    // The outside file keeps its bytes: nothing was written through the link.
    std::ifstream kept(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "0448\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecordTest,
    ::testing::Values(
        UnreadableRecordCase{"a_link_off_the_drive",
                             [](const std::filesystem::path& infoIni, const std::filesystem::path& outside) {
                                 std::filesystem::create_symlink(outside, infoIni);
                             },
                             true},
        UnreadableRecordCase{"a_named_pipe",
                             [](const std::filesystem::path& infoIni, const std::filesystem::path&) {
                                 // A FIFO opened for reading blocks until a writer comes; the
                                 // check must not hang on it.
                                 ASSERT_EQ(::mkfifo(infoIni.c_str(), 0666), 0);
                             },
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the popups ---

TEST_F(GuardianUpdateTest, TheTextsFollowTheGuardiansLanguage) {
    // Switching the language changes the next popup and the message table without a new
    // ActualizacionGuardian.
    update_->aplicarIdioma(Idioma::spanish);
    publish("0448", kNewQvguard);
    const QString message = checkNow();
    EXPECT_EQ(ventana().aviso->lbl_titulo->text(), "Informacion");
    EXPECT_EQ(message,
              QString::fromUtf8("Quorvex Antivirus se ha actualizado con éxito a la versión de firmas 0448"));
    update_->aplicarIdioma(Idioma::deutsch);
    EXPECT_EQ(
        ventana().mensajes[kErrorConexion],
        QString::fromUtf8("Fehler, als das Bringen von Schecks in Verbindung, dass seine Brandmauer den "
                          "Zugang erlaubt oder seine Internetverbindung revidiert"));
    update_->aplicarIdioma(Idioma::french);
    EXPECT_EQ(ventana().mensajes[kActualizado],
              QString::fromUtf8("Quorvex Antivirus a été mis à jour avec succès à la signature version "));
}

// Each check opens a new popup even while the earlier one is shown. The newer popup sits directly
// above the older: its bottom row is the row just above the first's top.
TEST_F(GuardianUpdateTest, APopupOfAnEarlierCheckStillShownStacksTheNext) {
    drive_.write("Quorvex\\info.ini", "0448\r\n");
    publish("0448", kNewQvguard);
    checkNow();
    Form2* first = ventana().aviso;
    checkNow();
    Form2* second = ventana().aviso;
    ASSERT_NE(first, second);
    EXPECT_EQ(Form2::openCount(), 2);
    EXPECT_EQ(second->geometry().bottom() + 1, first->geometry().top());
    // The popup's properties: a 10000 ms timeout, show mode 2 and alpha 255, fully opaque.
    EXPECT_EQ(first->props().TimeOut, 10000);
    EXPECT_EQ(first->props().mShowMode, 2);
    EXPECT_EQ(first->props().mAlpha, 255);
}

// --- the schedule ---

TEST_F(GuardianUpdateTest, TheScheduleChecksAtTheTenthTickThenEvery480) {
    // Ticks are driven by calling TimerUPDATER_Timer directly. The timer itself only has to run,
    // with a 60000 ms interval, one tick a minute.
    drive_.write("Quorvex\\info.ini", "0448\r\n");
    publish("0448", kNewQvguard);
    update_->iniciar();
    EXPECT_TRUE(update_->TimerUPDATER.isActive());
    EXPECT_EQ(update_->TimerUPDATER.interval(), 60000);

    int checks = 0;
    std::vector<int> checkedAt;
    for (int tick = 1; tick <= 10 + 480 + 480; ++tick) {
        update_->TimerUPDATER_Timer();
        if (checking()) {
            checkedAt.push_back(tick);
            EXPECT_EQ(popupAfterCheck(), kUpToDate);
            ++checks;
        }
    }
    // A check on tick 10, then every 480 ticks: 10 + 480 = 490 and 490 + 480 = 970. With
    // one-minute ticks that is ten minutes, then every eight hours.
    EXPECT_EQ(checkedAt, (std::vector<int>{10, 490, 970}));
    // One version request per check, so no tick started a check that the loop missed.
    EXPECT_EQ(updates_.server.requestCount("/info.txt"), checks);
}

TEST_F(GuardianUpdateTest, ACheckNowRestartsTheCountAndCancelsTheTenMinuteCheck) {
    drive_.write("Quorvex\\info.ini", "0448\r\n");
    publish("0448", kNewQvguard);
    for (int tick = 1; tick <= 5; ++tick) {
        update_->TimerUPDATER_Timer();
    }
    // A check after five ticks leaves contador at 10. The next scheduled check comes 480 ticks
    // later, at tick 485, and the one due at tick 10 never runs.
    EXPECT_EQ(checkNow(), kUpToDate);
    EXPECT_EQ(update_->contador, 10);
    std::vector<int> checkedAt;
    for (int tick = 6; tick <= 5 + 480; ++tick) {
        update_->TimerUPDATER_Timer();
        if (checking()) {
            checkedAt.push_back(tick);
            popupAfterCheck();
        }
    }
    EXPECT_EQ(checkedAt, (std::vector<int>{5 + 480}));
}

TEST_F(GuardianUpdateTest, TheWatchSwitchedOffLeavesTheScheduleRunning) {
    drive_.write("Quorvex\\info.ini", "0448\r\n");
    publish("0448", kNewQvguard);
    fmrguardiantr bandeja(contexto_, update_.get());
    bandeja.Form_Load(QStringLiteral("English"));
    // Switching off the watch stops the revisa timer only.
    bandeja.terminar->trigger();
    ASSERT_FALSE(bandeja.revisa->isActive());

    EXPECT_TRUE(update_->TimerUPDATER.isActive());
    // Nine ticks start nothing; the tenth starts the check, as in the plain schedule.
    for (int tick = 1; tick < 10; ++tick) {
        update_->TimerUPDATER_Timer();
    }
    EXPECT_FALSE(checking());
    update_->TimerUPDATER_Timer();
    ASSERT_TRUE(checking());
    EXPECT_EQ(popupAfterCheck(), kUpToDate);
}

// --- the manual update ---

TEST_F(GuardianUpdateTest, TheManualUpdateCopiesTheChosenFileOverQvguard) {
    drive_.write("Descargas\\qvguard nuevo.exe", kNewQvguard);
    // As a browser saves a download.
    std::filesystem::permissions(drive_.hostPath("Descargas\\qvguard nuevo.exe"),
                                 std::filesystem::perms(0644));
    // The staged update and its update.ini, here with single backslashes, are removed by the
    // manual update as well. contador is set to 7 to show that it stays.
    drive_.write("Quorvex\\info.ini", "0447\r\n");
    drive_.write("Quorvex\\update.ini", "F:\\Quorvex\\update.exe\r\n");
    drive_.write("Quorvex\\update.exe", "an older qvguard");
    update_->contador = 7;
    // The owner given by setPropietario becomes the dialog's owner.
    QWidget bandeja;
    update_->setPropietario(&bandeja);
    desktop_.answerOpenFile(QStringLiteral("F:\\Descargas\\qvguard nuevo.exe"));

    update_->manual_Click();

    ASSERT_EQ(desktop_.openFileDialogs().size(), 1u);
    const OpenFileRequest& dialog = desktop_.openFileDialogs()[0];
    // The filter is a description and a pattern, each ended by a NUL character.
    EXPECT_EQ(dialog.filter, QStringLiteral("Actualizacion Quorvex Antivirus (*.exe)") + QChar(0) +
                                 QStringLiteral("*.exe") + QChar(0));
    EXPECT_EQ(dialog.initialFolder, "C:\\");
    EXPECT_EQ(dialog.title, "Manual...");
    EXPECT_EQ(dialog.owner, &bandeja);
    // The manual copy is byte for byte, with no CR LF appended as the automatic update appends.
    EXPECT_EQ(qvguard(), kNewQvguard);
    EXPECT_TRUE(qvguardRuns()) << "a program whatever the chosen file's mode";
    ASSERT_EQ(desktop_.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop_.msgBoxes()[0].text,
              "Quorvex Antivirus fue actualizado / Quorvex Antivirus was updated");
    EXPECT_EQ(desktop_.msgBoxes()[0].style, MsgBoxInformation);
    EXPECT_FALSE(drive_.exists("Quorvex\\update.ini"));
    EXPECT_FALSE(drive_.exists("Quorvex\\update.exe"));
    // Neither the record nor the schedule is touched.
    EXPECT_EQ(drive_.read("Quorvex\\info.ini"), "0447\r\n");
    EXPECT_EQ(update_->contador, 7);
    EXPECT_TRUE(drive_.exists("Descargas\\qvguard nuevo.exe"));
}

TEST_F(GuardianUpdateTest, ACancelledOrFailedManualUpdateShowsNothing) {
    // A cancelled dialog, a file that is not there, qvguard.exe itself and a folder each leave
    // qvguard unchanged with no message box.
    for (const QString& answer :
         {QString(), QStringLiteral("F:\\Descargas\\missing.exe"), QStringLiteral("F:\\Quorvex\\qvguard.exe"),
          QStringLiteral("F:\\Quorvex")}) {
        desktop_.answerOpenFile(answer);
        update_->manual_Click();
        EXPECT_TRUE(desktop_.msgBoxes().empty()) << answer.toStdString();
        EXPECT_EQ(qvguard(), kOldQvguard) << answer.toStdString();
    }
}

// --- the tray window's menu ---

TEST_F(GuardianUpdateTest, TheTrayWindowsMenuAndLoadDriveTheUpdate) {
    drive_.write("Quorvex\\info.ini", "0448\r\n");
    publish("0448", kNewQvguard);
    fmrguardiantr bandeja(contexto_, update_.get());
    update_->setPropietario(&bandeja);

    // Form_Load starts the update timer and loads the Italian texts, while the notice title stays
    // "Information".
    bandeja.Form_Load(QStringLiteral("Italian"));
    EXPECT_TRUE(update_->TimerUPDATER.isActive());
    EXPECT_EQ(ventana().mensajes[kTituloAviso], "Information");
    EXPECT_EQ(ventana().mensajes[kAlDia],
              QString::fromUtf8("Al momento che Lei conta con lui lo finisce versione di firme di Quorvex."));

    bandeja.update_auto->trigger();
    EXPECT_EQ(popupAfterCheck(), ventana().mensajes[kAlDia]);
    // A check from the tray menu resets contador to 10, as checkNow does.
    EXPECT_EQ(update_->contador, 10);

    // Opening the update submenu starts updater.exe from the guardian's folder.
    emit bandeja.actualizar->aboutToShow();
    ASSERT_EQ(desktop_.starts().size(), 1u);
    EXPECT_EQ(desktop_.starts()[0].text, "F:\\Quorvex\\updater.exe");

    // An empty answer cancels the dialog, so the manual entry only opens it.
    desktop_.answerOpenFile({});
    bandeja.manual->trigger();
    ASSERT_EQ(desktop_.openFileDialogs().size(), 1u);
    EXPECT_EQ(desktop_.openFileDialogs()[0].owner, &bandeja);
}

// --- the external updater ---

TEST_F(GuardianUpdateTest, OpeningTheSubmenuStartsTheUpdaterMinimisedAndIgnoresAFailure) {
    // A start that fails is not reported: both clicks try again, no message box appears and no
    // check begins.
    desktop_.setStartResult(false);
    update_->actualizar_Click();
    update_->actualizar_Click();
    ASSERT_EQ(desktop_.starts().size(), 2u);
    for (const auto& start : desktop_.starts()) {
        EXPECT_EQ(start.kind, ScriptedDesktop::StartCall::Kind::Program);
        EXPECT_EQ(start.text, "F:\\Quorvex\\updater.exe");
        EXPECT_EQ(start.state, sys::WindowState::MinimizedFocus);
    }
    EXPECT_TRUE(desktop_.msgBoxes().empty());
    EXPECT_FALSE(checking());
}

} // namespace
} // namespace qv::guardian
