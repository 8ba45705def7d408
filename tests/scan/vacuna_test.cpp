// The vaccine: written only in place of an existing autorun.inf.
#include "scan/vacuna.h"
#include "tests/scan/panel_fixture.h"

#include <filesystem>

namespace qv::test {
namespace {

// The exact bytes every vaccinated file must hold: a capitalised section header, CRLF line ends
// and a third comment line, whatever the old file contained.
const QByteArray kVaccineBytes = "[AutoRun]\r\n"
                                 "icon=quorvex.ico\r\n"
                                 "; este archivo no es un virus / not is a virus this file\r\n";

using VacunaTest = PanelTest;

// Even a file that differs only in header case and the missing third line is replaced.
// Contexto.existe becomes 1, and the hidden, system and read-only attributes end up set again.
TEST_F(VacunaTest, ReplacesTheWizardsTwoLineFile) {
    drive.write("autorun.inf", "[Autorun]\r\nicon=quorvex.ico\r\n");
    sys::setAttributes("E:\\autorun.inf", sys::Hidden | sys::System | sys::ReadOnly);

    Vacunar(contexto);

    EXPECT_EQ(contexto.existe, 1);
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
    EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), sys::ReadOnly | sys::Hidden | sys::System);
}

// The upper-case name is matched. The old name is gone afterwards and the file is written under
// the lower-case name.
TEST_F(VacunaTest, FindsTheFileWhateverItsLetterCaseAndWritesItAnew) {
    drive.write("AUTORUN.INF", "[autorun]\r\nopen=x.exe\r\n");
    Vacunar(contexto);
    EXPECT_FALSE(drive.exists("AUTORUN.INF"));
    EXPECT_EQ(drive.read("autorun.inf"), kVaccineBytes);
}

// With no autorun.inf present, existe stays 0 and no file is created.
TEST_F(VacunaTest, WritesNothingWhereNoAutorunExists) {
    Vacunar(contexto);
    EXPECT_EQ(contexto.existe, 0);
    EXPECT_FALSE(drive.exists("autorun.inf"));
}

// A folder named autorun.inf is not replaced by a file. Only its attributes change, down to the
// bare Directory flag.
TEST_F(VacunaTest, AFolderLosesItsAttributesAndStaysAFolder) {
    drive.makeFolder("autorun.inf");
    sys::setAttributes("E:\\autorun.inf", sys::Hidden | sys::System | sys::ReadOnly);

    Vacunar(contexto);

    EXPECT_TRUE(std::filesystem::is_directory(drive.hostPath("autorun.inf")));
    EXPECT_EQ(attributesOf(QStringLiteral("E:\\autorun.inf")), sys::Directory);
}

// When the program lives in a subfolder, that folder's autorun.inf is vaccinated and the drive
// root's file is left untouched.
TEST_F(VacunaTest, WorksOnTheProgramRootInAFolder) {
    contexto.carpeta_programa = QStringLiteral("E:\\tools\\quorvex");
    drive.write("tools/quorvex/autorun.inf", "anything");
    drive.write("autorun.inf", "root file");

    Vacunar(contexto);

    EXPECT_EQ(drive.read("tools/quorvex/autorun.inf"), kVaccineBytes);
    EXPECT_EQ(drive.read("autorun.inf"), QByteArray("root file"));
}

} // namespace
} // namespace qv::test
