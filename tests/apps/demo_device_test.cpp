// The demo device generator, run as the run command runs it.
#include "detection/firmas.h"
#include "detection/md5.h"
#include "platform/system/attributes.h"
#include "tests/support/scoped_env.h"

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Starts the generator built at DEMO_DEVICE_EXE with the given arguments and returns its exit
// code. A run that does not end within 30 seconds, or that ends by crashing, gives -1, so both
// show up as a failed comparison against the expected code.
int runGenerator(const QStringList& arguments) {
    QProcess generator;
    generator.start(QStringLiteral(DEMO_DEVICE_EXE), arguments);
    if (!generator.waitForFinished(30000) || generator.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return generator.exitCode();
}

class DemoDeviceTest : public ::testing::Test {
protected:
    // The device root the generator is pointed at is the folder E inside the temporary folder; the
    // first test does not create it, so the generator has to.
    fs::path stick() const { return fs::path(folder.path().toStdString()) / "E"; }
    QTemporaryDir folder;
};

TEST_F(DemoDeviceTest, LaysOutAnInfectedStickWithTheScannerInItsRoot) {
    // The contents of the file given as --program do not matter; the test only checks that a
    // quorvex.exe lands in the stick's root.
    const fs::path program = fs::path(folder.path().toStdString()) / "quorvex.exe";
    { std::ofstream(program) << "scanner"; }

    ASSERT_EQ(runGenerator({QString::fromStdString(stick().string()), QStringLiteral("--language"),
                            QStringLiteral("italian"), QStringLiteral("--program"),
                            QString::fromStdString(program.string())}),
              0);

    {
        const ScopedEnv drives("QUORVEX_DRIVES", "C=/:3;E=" + stick().string() + ":2");
        MD5 digest;
        EXPECT_EQ(firmas::Buscar_Firma(digest.DigestFileToHexStr("E:\\Fotos de las vacaciones.com")),
                  "Eicar Test File");
    }

    // Each name check passes the generated file's size along with its name, so the result depends
    // on what the generator wrote and not only on the name.
    std::string worm = "ntde1ect.com";
    EXPECT_EQ(
        firmas::Analizar_Nombre(worm, static_cast<std::int64_t>(fs::file_size(stick() / "ntde1ect.com"))),
        "Worm/AutoRun.GENERIC-ONE");
    std::string helper = "raidhost.exe";
    EXPECT_EQ(
        firmas::Analizar_Nombre(helper, static_cast<std::int64_t>(fs::file_size(stick() / "raidhost.exe"))),
        "Worm/AutoRun.GENERIC-ONE");
    EXPECT_TRUE(fs::is_regular_file(stick() / "RECYCLER" / "isee.exe"));
    EXPECT_TRUE(fs::is_directory(stick() / "Portables"));

    // The file is read in binary so the CR LF line ends survive, which the search for
    // "\r\nopen=...\r\n" relies on; a missing file gives empty text and the search fails.
    std::ifstream autorun(stick() / "autorun.inf", std::ios::binary);
    const std::string autorunText((std::istreambuf_iterator<char>(autorun)),
                                  std::istreambuf_iterator<char>());
    EXPECT_NE(autorunText.find("\r\nopen=ntde1ect.com\r\n"), std::string::npos);

    // autorun.inf must carry read-only on top of hidden and system, while the language file
    // carries only hidden and system.
    const int hiddenSystem = sys::Hidden | sys::System;
    EXPECT_EQ(sys::hostAttributes(stick() / "quorvex.ini"), hiddenSystem);
    EXPECT_EQ(sys::hostAttributes(stick() / "autorun.inf"), hiddenSystem | sys::ReadOnly);
    // This is read in binary again, so the comparison sees the exact bytes "italian\r\n", carriage
    // return included.
    std::ifstream language(stick() / "quorvex.ini", std::ios::binary);
    const std::string languageText((std::istreambuf_iterator<char>(language)),
                                   std::istreambuf_iterator<char>());
    EXPECT_EQ(languageText, "italian\r\n");
    EXPECT_TRUE(fs::is_regular_file(stick() / "quorvex.exe"));
}

TEST_F(DemoDeviceTest, RefusesAFolderThatIsNotEmpty) {
    // The stick already exists and holds one unrelated file before the run, which the generator
    // must refuse with exit code 1.
    fs::create_directories(stick());
    { std::ofstream(stick() / "keep.txt") << "mine"; }

    EXPECT_EQ(runGenerator({QString::fromStdString(stick().string())}), 1);
    // Only the first directory entry is read; together with the next check, it shows keep.txt is
    // still there and autorun.inf was not written.
    EXPECT_EQ(fs::directory_iterator(stick())->path().filename(), "keep.txt");
    EXPECT_FALSE(fs::exists(stick() / "autorun.inf"));
}

} // namespace
} // namespace qv::test
