// A real install: the built install folder's scanner and icons put on a
// temporary removable drive, then the installed scanner started from there.
#include "tests/setup/usb_wizard/wizard_fixture.h"
#include "tests/support/start_program.h"

#include <QProcess>

namespace qv::test {
namespace {

class WizardProgramTest : public WizardTest {
protected:
    WizardProgramTest() {
        QFile built(QStringLiteral(QUORVEX_INSTALL_DIR "/quorvex.exe"));
        EXPECT_TRUE(built.open(QIODevice::ReadOnly));
        scanner = built.readAll();
        install.write(QStringLiteral("Quorvex\\quorvex.exe"), scanner);
        std::filesystem::permissions(install.hostPath(QStringLiteral("Quorvex\\quorvex.exe")),
                                     std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    }
    ~WizardProgramTest() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QProcess program;
};

TEST_F(WizardProgramTest, TheInstalledScannerFindsItsLanguageFileBesideIt) {
    usb::frmindex& wizard = onDevicePage(1);
    wizard.ico_Click(6);
    ASSERT_TRUE(installFrom(wizard));
    expectInstalled("deutsch\r\n", 6);
    ASSERT_TRUE(std::filesystem::exists(stick.hostPath(QStringLiteral("Portables"))));

    // The scanner clears the language file's attributes when it reads it and
    // makes it hidden and system again: give it others to see it do so.
    ASSERT_TRUE(sys::setHostAttributes(stick.hostPath(QStringLiteral("quorvex.ini")), sys::Archive));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A day the signatures are fresh: no warning box waits for a click.
    environment.insert(QStringLiteral("QUORVEX_NOW"), QStringLiteral("2010-02-12 10:00:00"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    ASSERT_TRUE(
        startAndWait(program, QString::fromStdString(stick.hostPath(QStringLiteral("Quorvex.exe")).string())))
        << program.errorString().toStdString();

    EXPECT_TRUE(waitUntil(
        [&] { return attributesOn(QStringLiteral("quorvex.ini")) == (sys::Hidden | sys::System); }, 20000));
    EXPECT_EQ(stick.read(QStringLiteral("quorvex.ini")), QByteArray("deutsch\r\n"));
    EXPECT_EQ(program.state(), QProcess::Running);
}

} // namespace
} // namespace qv::test
