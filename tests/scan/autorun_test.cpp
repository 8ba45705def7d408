// The boot check: what an autorun.inf names is shown as a threat; anything else
// ends on the completion page, with or without the vaccine.
#include "platform/system/paths.h"
#include "scan/funciones.h"
#include "tests/scan/capped_autorun.h"
#include "tests/scan/panel_fixture.h"
#include "tests/support/huge_file.h"
#include "tests/support/memory_peak.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace qv::test {
namespace {

const QByteArray kVaccineBytes = "[AutoRun]\r\n"
                                 "icon=quorvex.ico\r\n"
                                 "; este archivo no es un virus / not is a virus this file\r\n";
const QByteArray kEicar = R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)";
const QString kUnknown = QStringLiteral("Desconocido (Nueva Amenaza)");

struct DeviceFile {
    const char* path;
    QByteArray bytes;
};

// One parameter of the boot-check table: the autorun.inf bytes, the files and folders laid out
// beside it, and what the check is expected to show and leave behind.
struct AutorunCase {
    const char* what;
    QByteArray autorun;
    std::vector<DeviceFile> files;
    std::vector<const char*> folders;
    // The page shown, if any; for the threat page what it shows.
    const char* page;
    // The expected contexto.ruta_virus, nombre_virus and verdict, checked only when the page is
    // "peligro"; ruta is the root "E:\" and a backslash followed by the target text, so it reads
    // "E:\\name".
    const char* ruta = "";
    const char* nombre = "";
    QString veredicto = {};
    // When set, autorun.inf must end as kVaccineBytes with read-only, hidden and system set; when
    // clear, it must keep the exact bytes of autorun.
    bool vaccinated = false;
};

// Lets gtest name a failing parameter by its `what` text instead of printing the struct's bytes.
void PrintTo(const AutorunCase& c, std::ostream* out) {
    *out << c.what;
}

// Prefixes count filler lines before last; for count 2 this gives "key0=value\r\nkey1=value\r\n"
// followed by last. The "10,000 lines first" case uses it to put the open line far down the file.
QByteArray manyLines(int count, const QByteArray& last) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += "key" + QByteArray::number(i) + "=value\r\n";
    }
    return text + last;
}

// Bytes of every value, but no line that starts with "open" or "shellopen=".
QByteArray binaryGarbage() {
    // 200,000 bytes, enough to hold every byte value many times over.
    QByteArray bytes(200000, '\0');
    quint32 state = 12345;
    for (char& byte : bytes) {
        // A linear congruential step from a fixed seed, so the same bytes come out on every run;
        // each byte takes bits 16 to 23 of the state.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
        // With every o, O, s and S turned into 'x', no line can begin "open" or "shellopen=". The
        // file then names no target and is expected to end vaccinated.
        if (byte == 'o' || byte == 'O' || byte == 's' || byte == 'S') {
            byte = 'x';
        }
    }
    return bytes;
}

std::vector<AutorunCase> cases() {
    // A target of 1 MiB, longer than any file name. The case expects "ok" without the vaccine, so
    // autorun.inf stays as written.
    const QByteArray megabyte(1 << 20, 'x');
    // A null page means no page may show at all, even in cases that are vaccinated. A page of "ok"
    // with vaccinated false expects autorun.inf left as written and stripped of its attributes.
    return {
        {"wizard's two lines", "[Autorun]\r\nicon=quorvex.ico\r\n", {}, {}, "ok", "", "", {}, true},
        {"Open=",
         "[autorun]\r\nOpen=virus.exe\r\n",
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"OPEN=",
         "[AUTORUN]\r\nOPEN=virus.exe\r\n",
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"shellopen=",
         "[autorun]\r\nShellOpen=virus.exe\r\n",
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"shell\\open\\command=",
         "[autorun]\r\nshell\\open\\command=virus.exe\r\n",
         {{"virus.exe", "bad"}},
         {},
         "ok",
         "",
         "",
         {},
         true},
        {"open = x.exe", "[autorun]\r\nopen = x.exe\r\n", {{"x.exe", "bad"}}, {}, "ok"},
        {"Open= with no target",
         "[autorun]\r\nOpen=\r\n",
         {{"virus.exe", "bad"}},
         {},
         nullptr,
         "",
         "",
         {},
         true},
        {"a pattern as target", "open=*.exe\r\n", {{"virus.exe", "bad"}}, {}, nullptr, "", "", {}, true},
        {"two open lines",
         "open=first.exe\r\nopen=second.exe\r\n",
         {{"first.exe", "1"}, {"second.exe", "2"}},
         {},
         "peligro",
         "E:\\\\first.exe",
         "first.exe",
         kUnknown},
        {"a known threat",
         "open=eicar.com\r\n",
         {{"eicar.com", kEicar}},
         {},
         "peligro",
         "E:\\\\eicar.com",
         "eicar.com",
         QStringLiteral("Eicar Test File")},
        // Trailing blanks and dots are dropped by the existence test and the opener alike.
        {"a target with a trailing blank",
         "open=eicar.com \r\n",
         {{"eicar.com", kEicar}},
         {},
         "peligro",
         "E:\\\\eicar.com ",
         "eicar.com ",
         QStringLiteral("Eicar Test File")},
        // "virus.exe." is virus.exe to Windows, whichever of the two the device spells so.
        {"a target with a trailing dot",
         "open=virus.exe.\r\n",
         {{"virus.exe.", kEicar}},
         {},
         "peligro",
         "E:\\\\virus.exe.",
         "virus.exe.",
         QStringLiteral("Eicar Test File")},
        {"a file with a trailing dot",
         "open=virus.exe\r\n",
         {{"virus.exe.", kEicar}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         QStringLiteral("Eicar Test File")},
        // No size window here, unlike the walk: an empty target is judged by its digest.
        {"an empty target",
         "open=empty.exe\r\n",
         {{"empty.exe", ""}},
         {},
         "peligro",
         "E:\\\\empty.exe",
         "empty.exe",
         QStringLiteral("Virus-VBS/AutoRun.S")},
        {"a name rule with a folder part",
         "open=sub\\SvcHost.exe\r\n",
         {{"sub/svchost.exe", QByteArray(50000, 'a')}},
         {},
         "peligro",
         "E:\\\\sub\\SvcHost.exe",
         "sub\\SvcHost.exe",
         QStringLiteral("Bck/Agent.GENERIC-ONE")},
        {"a folder as target", "open=tools\r\n", {}, {"tools"}, nullptr, "", "", {}, true},
        {"a missing target", "open=gone.exe\r\n", {}, {}, "ok"},
        {"a Windows-1252 name",
         "open=caf\xe9.exe\r\n",
         {{"caf\xc3\xa9.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\caf\xc3\xa9.exe",
         "caf\xc3\xa9.exe",
         kUnknown},
        {"10,000 lines first",
         manyLines(10000, "open=virus.exe\r\n"),
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"a long line first",
         QByteArray(kAutorunReadLimit / 2, 'x') + "\r\nopen=virus.exe\r\n",
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"a 1 MB target", "open=" + megabyte + "\r\n", {}, {}, "ok"},
        {"binary garbage", binaryGarbage(), {}, {}, "ok", "", "", {}, true},
        {"no line end",
         "open=virus.exe",
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"CR alone ends a line",
         "[autorun]\ropen=virus.exe",
         {{"virus.exe", "bad"}},
         {},
         "peligro",
         "E:\\\\virus.exe",
         "virus.exe",
         kUnknown},
        {"LF alone does not",
         "[autorun]\nopen=virus.exe\n",
         {{"virus.exe", "bad"}},
         {},
         "ok",
         "",
         "",
         {},
         true},
        {"an empty file", "", {}, {}, "ok", "", "", {}, true},
        {"control bytes in the target",
         QByteArray("open=vi\0r\x01us.exe\r\n", 18),
         {{"virus.exe", "bad"}},
         {},
         "ok"},
        {"a name no Windows name can hold", "open=a|b.exe\r\n", {{"a|b.exe", "bad"}}, {}, "ok"},
        // A NUL ends the name, as it ends it for every Windows call that takes the text.
        {"a NUL ends the target",
         QByteArray("open=evil.exe\0junk\r\n", 20),
         {{"evil.exe", kEicar}},
         {},
         "peligro",
         "E:\\\\evil.exe",
         "evil.exe",
         QStringLiteral("Eicar Test File")},
        {"a NUL after shellopen=",
         QByteArray("[autorun]\r\nshellopen=evil.exe\0\0\0", 32),
         {{"evil.exe", kEicar}},
         {},
         "peligro",
         "E:\\\\evil.exe",
         "evil.exe",
         QStringLiteral("Eicar Test File")},
    };
}

// PanelTest supplies the drive, contexto, panel and desktop used below; each AutorunCase from
// cases() becomes one instance.
class AnalizarAutorunTest : public PanelTest, public ::testing::WithParamInterface<AutorunCase> {};

TEST_P(AnalizarAutorunTest, ShowsWhatTheFileNames) {
    const AutorunCase& c = GetParam();
    drive.write("autorun.inf", c.autorun);
    // autorun.inf starts hidden, system and read-only, so the checks below can see what happens to
    // them. They stay on the threat page and after the vaccine, and drop to 0 when the file is
    // left for the user.
    sys::setAttributes("E:\\autorun.inf", sys::Hidden | sys::System | sys::ReadOnly);
    for (const DeviceFile& file : c.files) {
        drive.write(QString::fromUtf8(file.path), file.bytes);
    }
    for (const char* folder : c.folders) {
        drive.makeFolder(QString::fromUtf8(folder));
    }
    QStringList pages;
    // The page hook is armed only when a page is expected; otherwise pages must stay empty.
    if (c.page != nullptr) {
        closeNextShowing(pages);
    }

    Analizar_Autorun(contexto, drive.root());

    // Exactly one page, the expected one, or none at all.
    EXPECT_EQ(pages, c.page != nullptr ? QStringList{QString::fromUtf8(c.page)} : QStringList{});
    EXPECT_TRUE(desktop.scriptUsedUp());
    if (c.page != nullptr && QByteArray(c.page) == "peligro") {
        const QString ruta = QString::fromUtf8(c.ruta);
        EXPECT_EQ(contexto.ruta_virus, ruta);
        EXPECT_EQ(contexto.nombre_virus, QString::fromUtf8(c.nombre));
        // threatText builds the label expected from contexto, the shown path and the verdict, so
        // the label is checked whole.
        EXPECT_EQ(panel->peligro_lbl_info->text(), threatText(contexto, ruta, c.veredicto));
        EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), sys::ReadOnly | sys::Hidden | sys::System);
    }
    if (c.vaccinated) {
        EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
        EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), sys::ReadOnly | sys::Hidden | sys::System);
    } else {
        // A case that is not vaccinated must leave every byte of autorun.inf untouched.
        EXPECT_EQ(drive.read("autorun.inf"), c.autorun);
    }
    if (c.page != nullptr && QByteArray(c.page) == "ok" && !c.vaccinated) {
        // Left for the user to see, without its hiding attributes.
        EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AnalizarAutorunTest, ::testing::ValuesIn(cases()));

// A line that never ends costs the boot check a Windows path's length at most:
// the kept part is the target, and the rest of a line is skipped without being
// kept. Each case runs in a process of its own, where its peak memory is its own.
struct HugeAutorunCase {
    // A file laid out as head, then filler repeated fillerSize times, then tail; page and ruta are
    // what Analizar_Autorun must show for it.
    const char* name;
    std::string head;
    char filler;
    std::uint64_t fillerSize;
    std::string tail;
    const char* page;
    const char* ruta;
};

void PrintTo(const HugeAutorunCase& c, std::ostream* out) {
    *out << c.name;
}

class AutorunHugeLineTest : public PanelTest, public ::testing::WithParamInterface<HugeAutorunCase> {};

TEST_P(AutorunHugeLineTest, NamesTheTargetInLittleMemory) {
    // When this returns true the case has been measured in another process, and this run returns.
    // Otherwise the body below runs in the fresh process, with 64 * kMegabyte passed to it.
    if (measuredInAFreshProcess(64 * kMegabyte)) {
        return;
    }
    const HugeAutorunCase& c = GetParam();
    // In the zeros case, 300 MiB of NUL follow "open=evil.exe". The NUL ends the name, so the
    // target is evil.exe, which holds the EICAR string.
    writeHugeFile(drive.hostPath("autorun.inf"), c.head, c.filler, c.fillerSize, c.tail);
    drive.write("evil.exe", kEicar);
    QStringList pages;
    closeNextShowing(pages);

    // The watch spans only Analizar_Autorun, so writing the huge file is not counted in the peak.
    const MemoryPeakWatch memory;
    Analizar_Autorun(contexto, drive.root());
    memory.report();

    EXPECT_EQ(pages, QStringList{QString::fromUtf8(c.page)});
    if (QByteArray(c.page) == "peligro") {
        EXPECT_EQ(contexto.ruta_virus, QString::fromUtf8(c.ruta));
        EXPECT_EQ(contexto.nombre_virus, QStringLiteral("evil.exe"));
        EXPECT_EQ(panel->peligro_lbl_info->text(),
                  threatText(contexto, QString::fromUtf8(c.ruta), QStringLiteral("Eicar Test File")));
    }
}

// With 300 MiB of zeros after open=evil.exe, the name is found. With 100 MiB of 'a' after "open=",
// the name is too long to be a file's, so the page is "ok". With the target after a 300 MiB line,
// it begins past the read limit and is never seen.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutorunHugeLineTest,
    ::testing::Values(HugeAutorunCase{"zeros_after_the_target", "[autorun]\r\nopen=evil.exe", '\0',
                                      300 * kMegabyte, "", "peligro", "E:\\\\evil.exe"},
                      HugeAutorunCase{"letters_after_open", "open=", 'a', 100 * kMegabyte, "\r\n", "ok", ""},
                      // The target lies past the most of the file that is read.
                      HugeAutorunCase{"the_target_after_a_line_of_zeros", "[autorun]", '\0', 300 * kMegabyte,
                                      "\r\nopen=evil.exe\r\n", "ok", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One instance per row of cappedAutoruns(), shared with the other checks that read autorun.inf.
class CappedAutorunTest : public PanelTest, public ::testing::WithParamInterface<CappedAutorun> {};

// However large autorun.inf is, the check reads no line that begins past the
// cap; a line that begins before it is read whole, wherever the cap falls in it,
// so a file padded until its open line straddles the cap is caught as one
// without the padding. A file that names its target only past the cap names
// none, and gets the vaccine once the completion page is closed.
TEST_P(CappedAutorunTest, ReadsTheLinesThatBeginWithinTheCap) {
    const CappedAutorun& file = GetParam();
    // Writes autorun.inf from the row and an evil.exe whose bytes match no known threat.
    writeCappedAutorun(drive, file);
    QStringList pages;
    closeNextShowing(pages);

    Analizar_Autorun(contexto, drive.root());

    switch (file.finding) {
    case AutorunFinding::Threat:
        EXPECT_EQ(pages, QStringList{"peligro"});
        // The root's "E:\" and a backslash before the name give "E:\\evil.exe".
        EXPECT_EQ(contexto.ruta_virus, QStringLiteral("E:\\\\evil.exe"));
        EXPECT_EQ(contexto.nombre_virus, QStringLiteral("evil.exe"));
        EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), sys::ReadOnly | sys::Hidden | sys::System);
        break;
    case AutorunFinding::MissingTarget:
        EXPECT_EQ(pages, QStringList{"ok"});
        // autorunLeftAsWritten compares only the file's size with head, filler and tail together.
        // Any vaccine of another size makes it false.
        EXPECT_TRUE(autorunLeftAsWritten(drive, file));
        EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), 0);
        break;
    case AutorunFinding::NoTarget:
        EXPECT_EQ(pages, QStringList{"ok"});
        // No target means the completion page and then the vaccine over the file.
        EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
        break;
    }
}

// cappedAutorunName turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(Files, CappedAutorunTest, ::testing::ValuesIn(cappedAutoruns()), cappedAutorunName);

// Which button on the threat page the modal hook clicks.
enum class Remedy { Quarantine, Delete };

void PrintTo(Remedy remedy, std::ostream* out) {
    *out << (remedy == Remedy::Quarantine ? "quarantine" : "delete");
}

// One autorun.inf whose target names several entries regardless of case, along with every entry
// written for it.
struct TwinTarget {
    const char* what;
    QByteArray autorun;
    std::vector<DeviceFile> files;
    const char* judged; // the host path of the file shown and acted on
    // What the threat page shows after the root and a backslash: the target
    // text for the entry the text names, the path it is listed under for a twin.
    std::string shown;
    // The verdict expected on the threat page for the judged file.
    QString veredicto;
};

void PrintTo(const TwinTarget& c, std::ostream* out) {
    *out << c.what;
}

// Bytes that match no threat, so only the other entry of each pair draws a verdict.
const QByteArray kClean = "clean";

// In the first row, open=evil.exe names the clean EVIL.exe as owner, and evil.exe holds the EICAR
// string. The page therefore shows "E:\\" and twinName("evil.exe"), and the remedy removes
// evil.exe while EVIL.exe keeps its bytes. In the raidhost row, both files hold only 'r' bytes and
// differ only in size, 100 against 60000.
std::vector<TwinTarget> twinTargets() {
    return {
        {"the owner of the plain name clean",
         "open=evil.exe\r\n",
         {{"EVIL.exe", kClean}, {"evil.exe", kEicar}},
         "evil.exe",
         sys::twinName("evil.exe"),
         QStringLiteral("Eicar Test File")},
        {"the owner of the plain name infected",
         "open=evil.exe\r\n",
         {{"EVIL.exe", kEicar}, {"evil.exe", kClean}},
         "EVIL.exe",
         "evil.exe",
         QStringLiteral("Eicar Test File")},
        {"a name rule's worm beside a twin",
         "open=raidhost.exe\r\n",
         {{"RAIDHOST.EXE", QByteArray(100, 'r')}, {"raidhost.exe", QByteArray(60000, 'r')}},
         "raidhost.exe",
         sys::twinName("raidhost.exe"),
         QStringLiteral("Worm/AutoRun.GENERIC-ONE")},
        {"a twin of its folder",
         "open=sub\\evil.exe\r\n",
         {{"SUB/evil.exe", kClean}, {"sub/evil.exe", kEicar}},
         "sub/evil.exe",
         sys::twinName("sub") + "\\evil.exe",
         QStringLiteral("Eicar Test File")},
        {"a twin by a trailing dot",
         "open=virus.exe.\r\n",
         {{"virus.exe", kClean}, {"virus.exe.", kEicar}},
         "virus.exe.",
         sys::twinName("virus.exe."),
         QStringLiteral("Eicar Test File")},
    };
}

// Combine runs each twin row under both remedies: five rows times two gives ten instances.
class AutorunTwinsTest : public PanelTest,
                         public ::testing::WithParamInterface<std::tuple<TwinTarget, Remedy>> {};

// A target that names several entries regardless of case: each is judged, the
// infected one is shown under the name that leads back to it alone, and the
// remedy acts on that very file.
TEST_P(AutorunTwinsTest, TheInfectedEntryIsShownAndTheRemedyActsOnIt) {
    const auto& [c, remedy] = GetParam();
    drive.write("autorun.inf", c.autorun);
    for (const DeviceFile& file : c.files) {
        drive.write(QString::fromUtf8(file.path), file.bytes);
    }
    QString info;
    // While the threat page is up, the hook keeps its label and then clicks the remedy under test.
    desktop.onModal([&](QWidget*) {
        info = panel->peligro_lbl_info->text();
        (remedy == Remedy::Quarantine ? panel->peligro_cmd_cuarentena : panel->peligro_cmd_eliminar)->click();
    });

    Analizar_Autorun(contexto, drive.root());

    const QString ruta = QStringLiteral("E:\\\\") + QString::fromStdString(c.shown);
    EXPECT_EQ(info, threatText(contexto, ruta, c.veredicto));
    EXPECT_EQ(contexto.ruta_virus, ruta);
    EXPECT_TRUE(desktop.scriptUsedUp());
    // Either remedy must remove the judged entry from its host path.
    EXPECT_FALSE(std::filesystem::exists(drive.hostPath(QString::fromUtf8(c.judged))));
    // Every other entry keeps its bytes, so the remedy acted on the judged file alone.
    for (const DeviceFile& file : c.files) {
        if (QByteArray(file.path) != c.judged) {
            EXPECT_EQ(drive.read(QString::fromUtf8(file.path)), file.bytes) << file.path;
        }
    }
    if (remedy == Remedy::Quarantine) {
        // Quarantine must add exactly one entry to contexto.cuarentena.
        EXPECT_EQ(contexto.cuarentena.size(), 1);
    }
    // After either remedy, autorun.inf is replaced by the vaccine.
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
}

INSTANTIATE_TEST_SUITE_P(Twins, AutorunTwinsTest,
                         ::testing::Combine(::testing::ValuesIn(twinTargets()),
                                            ::testing::Values(Remedy::Quarantine, Remedy::Delete)));

using AutorunEdgeTest = PanelTest;

// With no autorun.inf, existe stays 0 and no vaccine file is created. The completion page shows
// mensajes[7] as title and mensajes[8] after two CR LF pairs as info.
TEST_F(AutorunEdgeTest, NoAutorunShowsOnlyTheCompletionPage) {
    QStringList pages;
    closeNextShowing(pages);
    Analizar_Autorun(contexto, drive.root());
    EXPECT_EQ(pages, QStringList{"ok"});
    EXPECT_EQ(contexto.existe, 0);
    EXPECT_FALSE(drive.exists("autorun.inf"));
    EXPECT_EQ(panel->ok_lbl_titulo->text(), contexto.mensajes[7]);
    EXPECT_EQ(panel->ok_lbl_info->text(), QStringLiteral("\r\n\r\n") + contexto.mensajes[8]);
}

TEST_F(AutorunEdgeTest, AnAutorunFolderOfTheVaccineKindIsLeftAlone) {
    // An autorun.inf folder, first plain and then hidden and system, must come through the check
    // with exactly the attributes it was given.
    for (const int attributes : {int{sys::Directory}, sys::Directory | sys::Hidden | sys::System}) {
        drive.makeFolder("autorun.inf");
        sys::setAttributes("E:\\autorun.inf", attributes);
        QStringList pages;
        closeNextShowing(pages);

        Analizar_Autorun(contexto, drive.root());

        EXPECT_EQ(pages, QStringList{"ok"});
        EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), attributes);
    }
}

// A folder that is only hidden still ends on the completion page, and it must remain a directory.
TEST_F(AutorunEdgeTest, AnAutorunFolderThatCannotBeReadEndsOnTheCompletionPage) {
    drive.makeFolder("autorun.inf");
    sys::setAttributes("E:\\autorun.inf", sys::Hidden);
    QStringList pages;
    closeNextShowing(pages);

    Analizar_Autorun(contexto, drive.root());

    EXPECT_EQ(pages, QStringList{"ok"});
    EXPECT_TRUE(std::filesystem::is_directory(drive.hostPath("autorun.inf")));
}

// On the second run the file is the vaccine itself, which names no target, so the same bytes are
// written again.
TEST_F(AutorunEdgeTest, RunningAgainAfterTheVaccineWritesItAgain) {
    drive.write("autorun.inf", "[autorun]\r\nicon=x.ico\r\n");
    for (int run = 0; run < 2; ++run) {
        QStringList pages;
        closeNextShowing(pages);
        Analizar_Autorun(contexto, drive.root());
        EXPECT_EQ(pages, QStringList{"ok"});
        EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
    }
}

// The hook reads autorun.inf while the completion page is up. The original text must still be
// there, and the vaccine lands only after the page is accepted.
TEST_F(AutorunEdgeTest, TheVaccineWaitsUntilTheCompletionPageIsClosed) {
    drive.write("autorun.inf", "[autorun]\r\n");
    QByteArray whileShown;
    desktop.onModal([&](QWidget*) {
        whileShown = drive.read("autorun.inf");
        panel->ok_cmd_aceptar->click();
    });
    Analizar_Autorun(contexto, drive.root());
    EXPECT_EQ(whileShown, QByteArray("[autorun]\r\n"));
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
}

TEST_F(AutorunEdgeTest, ATargetWhoseDigestFailsIsShownWithTheVerdictOfTheEmptyDigest) {
    drive.write("autorun.inf", "open=big.exe\r\n");
    drive.write("big.exe", "");
    // Grows the empty file to 1 << 28 bytes, 268,435,456 of them. The test then expects one
    // "archivo error" box and the threat page with kUnknown.
    std::filesystem::resize_file(drive.hostPath("big.exe"), std::uintmax_t{1} << 28);
    QStringList pages;
    closeNextShowing(pages);

    Analizar_Autorun(contexto, drive.root());

    ASSERT_EQ(desktop.msgBoxes().size(), 1u);
    EXPECT_EQ(desktop.msgBoxes()[0].text, QStringLiteral("archivo error"));
    EXPECT_EQ(pages, QStringList{"peligro"});
    EXPECT_EQ(panel->peligro_lbl_info->text(),
              threatText(contexto, QStringLiteral("E:\\\\big.exe"), kUnknown));
    // No remedy is clicked here, so big.exe must still exist afterwards.
    EXPECT_TRUE(drive.exists("big.exe"));
}

TEST_F(AutorunEdgeTest, AQuarantinedTargetIsMovedAndTheAutorunVaccinated) {
    drive.write("autorun.inf", "[autorun]\r\nopen=virus.exe\r\n");
    drive.write("virus.exe", "bad");
    // Every modal in this test is answered with the quarantine button.
    desktop.onModal([&](QWidget*) { panel->peligro_cmd_cuarentena->click(); });

    Analizar_Autorun(contexto, drive.root());

    EXPECT_FALSE(drive.exists("virus.exe"));
    // The quarantined name turns the path's colon into ';' and each of its two backslashes into
    // '-'. It is kept under Cuarentena in the drive, and the same name is recorded in
    // contexto.cuarentena.
    EXPECT_TRUE(drive.exists("Cuarentena/E;--virus.exe-11-02-2010.quorvexvirus"));
    EXPECT_EQ(contexto.cuarentena, QStringList{"E;--virus.exe-11-02-2010.quorvexvirus"});
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
}

} // namespace
} // namespace qv::test
