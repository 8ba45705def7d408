// The remedies behind the alert panel: quarantine, deletion with its next-logon
// fallback, the process search and the quarantine listing.
#include "platform/system/processes.h"
#include "platform/system/registry.h"
#include "platform/system/self.h"
#include "scan/funciones.h"
#include "scan/sample_page.h"
#include "tests/scan/panel_fixture.h"
#include "tests/scan/running_copy.h"
#include "tests/support/processes_of.h"

#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>
#include <filesystem>

namespace qv::test {
namespace {

// Checks the remedies the alert panel calls: the quarantine entry name and move, the quarantine
// listing, deletion with its next-logon fallback, the process search and termination, the
// existence check and the sample-page address. Most tests run on PanelTest, which gives a drive
// reached as E:, a contexto, a panel and a desktop that records message boxes. The remedies report
// through contexto (existe, pid_virus, cuarentena) as well as by their return values.
// Terminar_Proceso ends only the number an earlier Buscar_Proceso stored in contexto.pid_virus, so
// the search has to come first. The expected names carry the date 11-02-2010 and the time 10:20:30
// that the test environment yields.
struct EntryNameCase {
    const char* ruta;
    const char* fecha;
    const char* entry;
};

// Lets gtest name a failing row by its path and date, not by raw bytes.
void PrintTo(const EntryNameCase& c, std::ostream* out) {
    *out << c.ruta << " on " << c.fecha;
}

// The entry name is a pure function of path and date, so no drive or panel fixture is needed.
class QuarantineEntryNameTest : public ::testing::TestWithParam<EntryNameCase> {};

TEST_P(QuarantineEntryNameTest, FollowsTheEntryNameRule) {
    EXPECT_EQ(quarantineEntryName(QString::fromUtf8(GetParam().ruta), QString::fromUtf8(GetParam().fecha)),
              QString::fromUtf8(GetParam().entry));
}

// Traced: E:\virus.exe on 11/02/2010 turns ':' into ';' and the backslash into '-', giving
// E;-virus.exe, then '-' and the date with '/' turned into '-', then .quorvexvirus. A doubled
// backslash gives two dashes, and dots in the date are kept.
INSTANTIATE_TEST_SUITE_P(
    Names, QuarantineEntryNameTest,
    ::testing::Values(EntryNameCase{"E:\\virus.exe", "11/02/2010", "E;-virus.exe-11-02-2010.quorvexvirus"},
                      EntryNameCase{"E:\\\\virus.exe", "11/02/2010", "E;--virus.exe-11-02-2010.quorvexvirus"},
                      EntryNameCase{"E:\\virus.exe", "11.02.2010", "E;-virus.exe-11.02.2010.quorvexvirus"},
                      EntryNameCase{"E:\\\\sub\\x.com", "2010-02-11",
                                    "E;--sub-x.com-2010-02-11.quorvexvirus"}));

using FuncionesTest = PanelTest;

TEST_F(FuncionesTest, QuarantineOnADriveRootCreatesTheFolderAndMovesTheFile) {
    drive.write("virus.exe", "bad bytes");
    // The attributes are set so the test shows the move still succeeds on a hidden, system,
    // read-only file and that the entry comes out with none of them.
    sys::setAttributes("E:\\virus.exe", sys::Hidden | sys::System | sys::ReadOnly);

    ASSERT_TRUE(
        quarantineFile(contexto, QStringLiteral("E:\\\\virus.exe"), judged(QStringLiteral("virus.exe"))));

    EXPECT_FALSE(drive.exists("virus.exe"));
    EXPECT_TRUE(std::filesystem::is_directory(drive.hostPath("Cuarentena")));
    // The path is passed with a doubled separator, so the entry name carries two dashes after E;.
    const QString entry = QStringLiteral("Cuarentena/E;--virus.exe-11-02-2010.quorvexvirus");
    EXPECT_EQ(drive.read(entry), QByteArray("bad bytes"));
    EXPECT_EQ(attributesOf(QStringLiteral("E:\\") + entry), 0);
    // existe stays 0 when no entry of that name was there before; the next test shows it set to 1
    // when one was.
    EXPECT_EQ(contexto.existe, 0);
}

// Both quarantines give the same entry name, so the second copy replaces the first rather than
// getting a name of its own.
TEST_F(FuncionesTest, QuarantiningTheSamePathTwiceOnOneDayKeepsTheSecondCopy) {
    drive.write("virus.exe", "first");
    ASSERT_TRUE(
        quarantineFile(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe"))));
    drive.write("virus.exe", "second");
    ASSERT_TRUE(
        quarantineFile(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe"))));

    EXPECT_EQ(contexto.existe, 1);
    EXPECT_EQ(drive.read("Cuarentena/E;-virus.exe-11-02-2010.quorvexvirus"), QByteArray("second"));
}

TEST_F(FuncionesTest, QuarantineKeepsTheDotsOfTheShortDate) {
    // The short date follows this format variable for the length of the test, and its dots pass
    // into the entry name unchanged.
    ScopedEnv dots("QUORVEX_DATE_FORMAT", "%d.%m.%Y");
    drive.write("virus.exe", "x");
    ASSERT_TRUE(
        quarantineFile(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe"))));
    EXPECT_TRUE(drive.exists("Cuarentena/E;-virus.exe-11.02.2010.quorvexvirus"));
}

// With no file to move, quarantineFile returns false.
TEST_F(FuncionesTest, QuarantineOfAMissingFileFails) {
    EXPECT_FALSE(
        quarantineFile(contexto, QStringLiteral("E:\\gone.exe"), judged(QStringLiteral("gone.exe"))));
}

// Only plain files ending in .quorvexvirus count: the hidden one, the .txt file and the folder are
// all left out. The callback shows the listing announces itself exactly once per load.
TEST_F(FuncionesTest, TheQuarantineListHoldsOrdinaryEntriesOfTheProgramsOwnFolder) {
    drive.write("Cuarentena/b.quorvexvirus", "");
    drive.write("Cuarentena/A.quorvexvirus", "");
    drive.write("Cuarentena/hidden.quorvexvirus", "");
    drive.write("Cuarentena/note.txt", "");
    drive.makeFolder("Cuarentena/folder.quorvexvirus");
    sys::setAttributes("E:\\Cuarentena\\hidden.quorvexvirus", sys::Hidden);
    int told = 0;
    contexto.cuarentena_cargada = [&told] { ++told; };

    Cargar_Cuarentena(contexto);

    EXPECT_EQ(contexto.cuarentena, QStringList({"A.quorvexvirus", "b.quorvexvirus"}));
    EXPECT_EQ(told, 1);
}

TEST_F(FuncionesTest, AQuarantineListOfAMissingFolderIsEmpty) {
    contexto.cuarentena = QStringList{"stale"};
    // No drive is mapped to Q: here, so the quarantine folder is missing; the stale list must
    // still be cleared, not kept.
    contexto.app_path = QStringLiteral("Q:\\");
    Cargar_Cuarentena(contexto);
    EXPECT_TRUE(contexto.cuarentena.isEmpty());
}

struct ProtectedCase {
    const char* nombre;
    bool isProtected;
};

void PrintTo(const ProtectedCase& c, std::ostream* out) {
    *out << c.nombre;
}

class ProtectedNameTest : public PanelTest, public ::testing::WithParamInterface<ProtectedCase> {};

// Only the six names in the true rows count, in any letter case. The real spelling csrss.exe does
// not, only crss.exe. A protected file stays on disk and gets one RunOnce value holding a cmd del
// command, plus a warning box; any other file is deleted at once with no value and no box.
TEST_P(ProtectedNameTest, OnlyTheSixSystemNamesWaitForTheNextLogon) {
    const QString nombreOnDisk = QString::fromUtf8(GetParam().nombre);
    drive.write(nombreOnDisk, "x");
    const QString ruta = QStringLiteral("E:\\\\") + nombreOnDisk;
    QString nombre = nombreOnDisk;
    // Shown first so the test can see that Eliminar_Virus hides the panel in both cases.
    panel->show();

    Eliminar_Virus(contexto, ruta, judged(nombreOnDisk), nombre);

    // Eliminar_Virus lowercases the name it is handed, in place.
    EXPECT_EQ(nombre, nombreOnDisk.toLower());
    EXPECT_FALSE(panel->isVisible());
    const auto values = sys::runOnceValues();
    if (GetParam().isProtected) {
        EXPECT_TRUE(drive.exists(nombreOnDisk));
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].first, "QuorvexDelete10:20:30");
        EXPECT_EQ(values[0].second, "cmd /c del \"" + ruta.toStdString() + "\"");
        ASSERT_EQ(desktop.msgBoxes().size(), 1u);
        EXPECT_EQ(desktop.msgBoxes()[0].text, contexto.mensajes[6]);
        EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxWarning);
    } else {
        EXPECT_FALSE(drive.exists(nombreOnDisk));
        EXPECT_TRUE(values.empty());
        EXPECT_TRUE(desktop.msgBoxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProtectedNameTest,
    ::testing::Values(ProtectedCase{"Explorer.EXE", true}, ProtectedCase{"crss.exe", true},
                      ProtectedCase{"services.exe", true}, ProtectedCase{"SVCHOST.exe", true},
                      ProtectedCase{"spoolsv.exe", true}, ProtectedCase{"winlogon.exe", true},
                      ProtectedCase{"csrss.exe", false}, ProtectedCase{"virus.exe", false}));

// The protected test looks only at the file name: svchost.exe two folders deep still waits for the
// next logon, and the command names its full path.
TEST_F(FuncionesTest, TheProtectedTestLooksAtTheNameAlone) {
    drive.write("deep/down/svchost.exe", "x");
    QString nombre = QStringLiteral("svchost.exe");
    Eliminar_Virus(contexto, QStringLiteral("E:\\deep\\down\\svchost.exe"),
                   judged(QStringLiteral("deep/down/svchost.exe")), nombre);
    EXPECT_TRUE(drive.exists("deep/down/svchost.exe"));
    ASSERT_EQ(sys::runOnceValues().size(), 1u);
    EXPECT_EQ(sys::deleteCommandPath(sys::runOnceValues()[0].second), "E:\\deep\\down\\svchost.exe");
}

TEST_F(FuncionesTest, AFailedDeletionSaysSoAndLeavesThePanelOnItsThreatPage) {
    // A folder under the threat's name cannot be deleted as a file, which forces the failure path.
    drive.makeFolder("virus.exe");
    panel->showPage(frmpanel::Pagina::peligro);
    panel->show();
    QString nombre = QStringLiteral("virus.exe");

    Eliminar_Virus(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe")), nombre);

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
    EXPECT_EQ(desktop.msgBoxes()[0].style, MsgBoxOkOnly);
    EXPECT_TRUE(panel->isVisible());
    // On failure the panel stays up on the peligro page, so the user can pick another remedy.
    EXPECT_EQ(pageOnShow(), QStringLiteral("peligro"));
}

// A real program placed on the device (copied there once), started from there.
RunningCopy sleepingCopy(const TempDrive& drive, const QString& relative) {
    // Copies /bin/sleep onto the drive under the given name and runs it for 60 seconds, long
    // enough to outlive the test's checks.
    return RunningCopy("/bin/sleep", drive.hostPath(relative), {QStringLiteral("60")});
}

// The third argument names the judged file itself: a copy of the same name in another folder and a
// name ending in virus.exe are both passed over, and pid_virus holds the threat's number.
TEST_F(FuncionesTest, TheProcessSearchMatchesOnlyTheThreatFileItself) {
    RunningCopy threat = sleepingCopy(drive, QStringLiteral("virus.exe"));
    // Same name elsewhere, and a name that ends like the threat's: both innocent.
    RunningCopy namesake = sleepingCopy(drive, QStringLiteral("other/virus.exe"));
    RunningCopy lookalike = sleepingCopy(drive, QStringLiteral("myvirus.exe"));

    EXPECT_EQ(
        Buscar_Proceso(contexto, QStringLiteral("E:\\\\virus.exe"), judged(QStringLiteral("virus.exe"))),
        QStringLiteral("True"));
    EXPECT_EQ(contexto.pid_virus, threat.pid());
}

// Both processes run the same file; Eliminar_Virus ends only the one that processesRunning lists
// last and stores its number, while the other keeps running.
TEST_F(FuncionesTest, OfTwoProcessesOfTheThreatOnlyTheOneListedLastIsEnded) {
    RunningCopy first = sleepingCopy(drive, QStringLiteral("virus.exe"));
    RunningCopy second = sleepingCopy(drive, QStringLiteral("virus.exe"));
    QStringList listed;
    const auto virus = hostFileIdentity(drive.hostPath(QStringLiteral("virus.exe")));
    ASSERT_TRUE(virus);
    for (const sys::RunningProcess& process : sys::processesRunning(*virus)) {
        listed << QString::number(process.pid());
    }
    ASSERT_EQ(listed.size(), 2);
    // Which copy is listed last depends on the system's listing, so the test works it out by
    // comparing numbers.
    RunningCopy& last = listed.back() == first.pid() ? first : second;
    RunningCopy& other = listed.back() == first.pid() ? second : first;
    // Taken now: once the process has ended its handle knows no number.
    const QString lastPid = last.pid();
    panel->show();
    QString nombre = QStringLiteral("virus.exe");

    Eliminar_Virus(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe")), nombre);

    EXPECT_EQ(contexto.pid_virus, lastPid);
    EXPECT_TRUE(last.ended());
    EXPECT_TRUE(other.running());
}

TEST_F(FuncionesTest, ASearchWithoutAMatchEmptiesThePid) {
    drive.write("idle.exe", "x");
    // A number from an earlier search must not survive a search that finds nothing.
    contexto.pid_virus = QStringLiteral("1234");
    EXPECT_EQ(Buscar_Proceso(contexto, QStringLiteral("E:\\idle.exe"), judged(QStringLiteral("idle.exe"))),
              QStringLiteral("False"));
    EXPECT_TRUE(contexto.pid_virus.isEmpty());
    // A path holding '|' can name no Windows file, so the search returns False for it as well.
    EXPECT_EQ(Buscar_Proceso(contexto, QStringLiteral("E:\\a|b.exe"), judged(QStringLiteral("a|b.exe"))),
              QStringLiteral("False"));
}

// Deletion ends the threat's process before removing its file; the namesake in keep runs on.
TEST_F(FuncionesTest, DeletingARunningThreatEndsItsProcessAndRemovesTheFile) {
    RunningCopy threat = sleepingCopy(drive, QStringLiteral("virus.exe"));
    RunningCopy namesake = sleepingCopy(drive, QStringLiteral("keep/virus.exe"));
    panel->show();
    QString nombre = QStringLiteral("virus.exe");

    Eliminar_Virus(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe")), nombre);

    EXPECT_TRUE(threat.ended());
    EXPECT_TRUE(namesake.running());
    EXPECT_FALSE(drive.exists("virus.exe"));
    EXPECT_FALSE(panel->isVisible());
}

// The scanner's own executable, judged as a threat, must never be ended or deleted, even though a
// process is running that very file.
TEST_F(FuncionesTest, ThreatNamingTheRunningProgramItselfEndsNothingAndTheDeletionFails) {
    // The running program's folder seen as a drive: its file is what an
    // autorun.inf naming the scanner points the remedy at.
    const std::filesystem::path self = sys::ownHostPath();
    // Adds a drive P: mapped to the folder of the running test binary, keeping any drives already
    // in the table.
    const ScopedEnv table("QUORVEX_DRIVES", qgetenv("QUORVEX_DRIVES").toStdString() +
                                                ";P=" + self.parent_path().string() + ":2");
    const QString ownFile = QStringLiteral("P:\\") + QString::fromStdString(self.filename().string());
    // A second instance of this very program, which has nothing to do with the
    // threat either (it spins through an empty test list until killed).
    QProcess twin;
    twin.setStandardOutputFile(QProcess::nullDevice());
    // A filter that matches no test, with endless repeats, keeps this second instance alive until
    // it is killed.
    twin.start(QString::fromStdString(self.string()),
               {QStringLiteral("--gtest_filter=None.None"), QStringLiteral("--gtest_repeat=-1")});
    ASSERT_TRUE(twin.waitForStarted());

    // The search refuses the running program's own file, so no number is stored.
    EXPECT_EQ(Buscar_Proceso(contexto, ownFile, hostFileIdentity(self)), QStringLiteral("False"));
    EXPECT_TRUE(contexto.pid_virus.isEmpty());

    panel->showPage(frmpanel::Pagina::peligro);
    panel->show();
    QString nombre = QString::fromStdString(self.filename().string());
    Eliminar_Virus(contexto, ownFile, hostFileIdentity(self), nombre);

    // Still running to see it: the file stays, the user is told, the panel waits.
    EXPECT_TRUE(std::filesystem::exists(self));
    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("Error al tratar el virus"));
    EXPECT_EQ(pageOnShow(), QStringLiteral("peligro"));
    // A 50 ms wait that times out shows the second instance was not ended.
    EXPECT_FALSE(twin.waitForFinished(50));
    EXPECT_EQ(twin.state(), QProcess::Running);
    // Killed and waited for so no process outlives the test.
    twin.kill();
    twin.waitForFinished();
}

// Terminar_Proceso ends only the number the search stored: empty text, text that is not a number,
// a negative or fractional number, the right number with a trailing letter and another live
// process's number all end nothing.
TEST_F(FuncionesTest, TerminarProcesoEndsOnlyTheProcessTheSearchFoundByItsNumber) {
    RunningCopy found = sleepingCopy(drive, QStringLiteral("found.exe"));
    RunningCopy bystander = sleepingCopy(drive, QStringLiteral("bystander.exe"));
    ASSERT_EQ(Buscar_Proceso(contexto, QStringLiteral("E:\\found.exe"), judged(QStringLiteral("found.exe"))),
              QStringLiteral("True"));
    const QString pid = found.pid();
    ASSERT_EQ(contexto.pid_virus, pid);
    for (const QString& text : {QString(), QStringLiteral("abc"), QStringLiteral("-1"),
                                pid + QStringLiteral("x"), QStringLiteral("1.5"), bystander.pid()}) {
        Terminar_Proceso(contexto, text);
        EXPECT_TRUE(found.running()) << text.toStdString();
    }
    EXPECT_TRUE(bystander.running()) << "a number the search did not find ends nothing";
    Terminar_Proceso(contexto, pid);
    EXPECT_TRUE(found.ended()) << "the number found ends it";
}

struct ExistsCase {
    const char* path;
    int expected;
};

void PrintTo(const ExistsCase& c, std::ostream* out) {
    *out << c.path;
}

class VerificarExisteTest : public PanelTest, public ::testing::WithParamInterface<ExistsCase> {
protected:
    // Sets up a hidden system file, a hidden system folder, a plain file and a file named by a
    // single non-breaking space, for the existence cases.
    void SetUp() override {
        drive.write("hidden.exe", "x");
        drive.makeFolder("System Folder");
        drive.write("plain.txt", "x");
        drive.write("\u00A0", "x");
        sys::setAttributes("E:\\hidden.exe", sys::Hidden | sys::System);
        sys::setAttributes("E:\\System Folder", sys::Hidden | sys::System);
    }
};

// Verificar_Existe returns 1 or 0. Hidden and system entries count, letter case and a doubled
// backslash do not matter, and the * and ? wildcards match. A name with '|' or on the unmapped Q:
// drive gives 0.
TEST_P(VerificarExisteTest, FindsFilesAndFoldersOfAnyAttributes) {
    EXPECT_EQ(Verificar_Existe(QString::fromUtf8(GetParam().path)), GetParam().expected) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Paths, VerificarExisteTest,
                         ::testing::Values(ExistsCase{"E:\\hidden.exe", 1}, ExistsCase{"E:\\\\HIDDEN.EXE", 1},
                                           ExistsCase{"E:\\System Folder", 1}, ExistsCase{"E:\\plain.txt", 1},
                                           ExistsCase{"E:\\*.ex?", 1}, ExistsCase{"E:\\p*", 1},
                                           ExistsCase{"E:\\*.zip", 0}, ExistsCase{"E:\\missing.exe", 0},
                                           ExistsCase{"E:\\a|b", 0}, ExistsCase{"Q:\\plain.txt", 0},
                                           ExistsCase{"E:\\\u00A0", 1}));

// The path is full of characters that mean something in a query (&, #, +, %, blank). Reading
// sendfile back fully decoded and getting the exact path proves each one was encoded.
TEST(SamplePageAddressTest, CarriesTheVersionAndTheWholePathOnTheMakersSite) {
    const QString path = QStringLiteral("E:\\\\a&b#c+d%e f.exe");
    const QUrl address(samplePageAddress(path));
    EXPECT_EQ(address.scheme(), QStringLiteral("http"));
    EXPECT_TRUE(address.host().endsWith(QStringLiteral(".example")));
    EXPECT_EQ(address.path(), QStringLiteral("/threatcenter.php"));
    const QUrlQuery query(address);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("version"), QUrl::FullyDecoded), QStringLiteral("0447"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("sendfile"), QUrl::FullyDecoded), path);
}

// An empty path still yields the full address, with sendfile= left empty at its end.
TEST(SamplePageAddressTest, NoFileEndsTheAddressWithAnEmptySendfile) {
    EXPECT_TRUE(
        samplePageAddress(QString()).endsWith(QStringLiteral("/threatcenter.php?version=0447&sendfile=")));
}

} // namespace
} // namespace qv::test
