// The programs as `cmake --install` lays them out, and nothing of the build:
// each test installs into a fresh prefix and starts the installed programs
// only. A test's hands on their windows are the UI driver, loaded into them
// through LD_PRELOAD.
#include "platform/system/attributes.h"
#include "platform/system/processes.h"
#include "platform/system/runonce_store.h"
#include "tests/support/guardian_signs.h"
#include "tests/support/processes_of.h"
#include "tests/support/scoped_env.h"
#include "tests/support/start_program.h"
#include "tests/support/wait_until.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// Every regular file under a folder, by its path from there.
std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

// The program the autostart entry's Exec key names.
fs::path autostartProgram() {
    std::ifstream in(sys::autostartEntryPath());
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Exec=\"") && line.ends_with('"')) {
            return line.substr(6, line.size() - 7);
        }
    }
    return {};
}

// The names of a process's environment variables.
std::set<std::string> environmentNamesOf(std::uint32_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::set<std::string> names;
    for (std::string entry; std::getline(in, entry, '\0');) {
        names.insert(entry.substr(0, entry.find('=')));
    }
    return names;
}

// Moves a file of the build tree out of reach while it lives, and puts it back.
class OutOfReach {
public:
    explicit OutOfReach(fs::path file) : file_(std::move(file)), aside_(file_.string() + ".out-of-reach") {
        std::error_code error;
        fs::rename(file_, aside_, error);
    }
    OutOfReach(const OutOfReach&) = delete;
    OutOfReach& operator=(const OutOfReach&) = delete;
    ~OutOfReach() {
        std::error_code error;
        fs::rename(aside_, file_, error);
    }

private:
    fs::path file_;
    fs::path aside_;
};

class InstalledProgramsTest : public ::testing::Test {
protected:
    InstalledProgramsTest() {
        fs::create_directories(stick_);
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "data");
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        install.setStandardOutputFile(QProcess::nullDevice());
        install.start(QStringLiteral(QUORVEX_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(QUORVEX_BUILD_TREE),
                       QStringLiteral("--prefix"), QString::fromStdString(prefix_.string())});
        installed_ = install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit &&
                     install.exitCode() == 0;
    }
    ~InstalledProgramsTest() override {
        for (QProcess* program : {&wizard_, &scanner_, &guardian_}) {
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished(5000);
            }
        }
    }

    // The environment of a program the test starts: the offscreen platform, the
    // test's own user folders, a day the signatures are fresh, and the steps
    // the UI driver takes, if any.
    QProcessEnvironment environment(const QString& steps = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString((root_ / "config").string()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           QString::fromStdString((root_ / "data").string()));
        environment.insert(QStringLiteral("QUORVEX_NOW"), QStringLiteral("2010-02-12 10:00:00"));
        environment.remove(QStringLiteral("QUORVEX_DRIVES_FILE"));
        environment.insert(QStringLiteral("QUORVEX_DRIVES"), QStringLiteral("C=/:3;E=") +
                                                                 QString::fromStdString(stick_.string()) +
                                                                 QStringLiteral(":2"));
        if (!steps.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUORVEX_UI_DRIVER));
            environment.insert(QStringLiteral("QUORVEX_TEST_STEPS"), steps);
            // Under AddressSanitizer the driver comes before the sanitizer's runtime.
            const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               asan + (asan.isEmpty() ? "" : ":") +
                                   QStringLiteral("verify_asan_link_order=0"));
        }
        return environment;
    }

    void start(QProcess& program, const fs::path& file, const QProcessEnvironment& environment) {
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(startAndWait(program, QString::fromStdString(file.string())))
            << file << ": " << program.errorString().toStdString();
    }

    QTemporaryDir dir_;
    fs::path root_{dir_.path().toStdString()};
    fs::path prefix_ = root_ / "prefix";
    fs::path installFolder_ = prefix_ / QUORVEX_INSTALL_FOLDER_DESTINATION;
    fs::path guardianFolder_ = prefix_ / QUORVEX_GUARDIAN_FOLDER_DESTINATION;
    fs::path stick_ = root_ / "stick";
    bool installed_ = false;
    QProcess wizard_;
    QProcess scanner_;
    QProcess guardian_;
};

TEST_F(InstalledProgramsTest, TheTwoFoldersHoldExactlyWhatShips) {
    ASSERT_TRUE(installed_);
    const std::set<std::string> installFolder{
        "quorvexinstall.exe", "quorvexusb.exe", "quorvex.exe",    "seguridad1.dll", "seguridad2.dll",
        "seguridad3.dll",     "seguridad4.dll", "seguridad5.dll", "seguridad6.dll", "seguridad7.dll"};
    const std::set<std::string> guardianFolder{"qvguardrt.exe", "qvguard.exe"};
    EXPECT_EQ(filesUnder(installFolder_), installFolder);
    EXPECT_EQ(filesUnder(guardianFolder_), guardianFolder);
    EXPECT_EQ(filesUnder(prefix_).size(), installFolder.size() + guardianFolder.size());
    for (const auto& [folder, name] : {std::pair{installFolder_, "quorvex.exe"},
                                       {installFolder_, "quorvexusb.exe"},
                                       {installFolder_, "quorvexinstall.exe"},
                                       {guardianFolder_, "qvguard.exe"},
                                       {guardianFolder_, "qvguardrt.exe"}}) {
        EXPECT_NE(fs::status(folder / name).permissions() & fs::perms::owner_exec, fs::perms::none) << name;
    }
}

TEST_F(InstalledProgramsTest, NoInstalledFileHoldsAPathOfTheBuildOrOfTheInstall) {
#ifdef QUORVEX_SANITIZED
    GTEST_SKIP() << "the sanitizers' checks name their source files by the places they were built from";
#endif
    ASSERT_TRUE(installed_);
    const std::vector<std::string> paths{QUORVEX_SOURCE_TREE, QUORVEX_BUILD_TREE, prefix_.string(),
                                         fs::canonical(prefix_).string()};
    const std::set<std::string> files = filesUnder(prefix_);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::string bytes = contentOf(prefix_ / file);
        for (const std::string& path : paths) {
            EXPECT_EQ(bytes.find(path), std::string::npos) << file << " holds " << path;
        }
    }
}

TEST_F(InstalledProgramsTest, AScannerTheInstalledWizardPutOnAStickDeletesAProtectedThreatAtTheNextLogon) {
    ASSERT_TRUE(installed_);
    start(wizard_, installFolder_ / "quorvexusb.exe",
          environment(
              QStringLiteral("click frmidioma/cancelar; click frmindex/siguiente; choose frmindex/disco e;"
                             "click frmindex/siguiente; click frmindex/cancelar Finalizar")));
    // The driver ends the wizard at a step not ready within its minute and logs which; this
    // ceiling only catches a wizard that hangs after its last step.
    ASSERT_TRUE(wizard_.waitForFinished(240000))
        << "the wizard did not finish (the UI driver's log is above)";
    ASSERT_EQ(wizard_.exitCode(), 0) << "the UI driver's log above names the step that was not ready";
    const std::set<std::string> onStick{"Quorvex.exe", "autorun.inf", "quorvex.ico", "quorvex.ini"};
    ASSERT_EQ(filesUnder(stick_), onStick);
    ASSERT_TRUE(fs::is_directory(stick_ / "Portables"));

    // Nothing of the install or the build is left within reach, and the user's
    // data folder holds no runner.
    fs::remove_all(prefix_);
    const OutOfReach builtRunner(QUORVEX_BUILT_RUNNER);
    const OutOfReach strippedRunner(QUORVEX_STRIPPED_RUNNER);
    ASSERT_FALSE(fs::exists(QUORVEX_BUILT_RUNNER));
    ASSERT_FALSE(fs::exists(root_ / "data" / "quorvex"));

    // A worm that bears a system program's name, started by the stick's autorun.inf.
    ASSERT_TRUE(sys::setHostAttributes(stick_ / "autorun.inf", 0));
    writeFile(stick_ / "autorun.inf", "[AutoRun]\r\nopen=svchost.exe\r\n");
    writeFile(stick_ / "svchost.exe", "MZ not the system's");
    const ScopedEnv config("XDG_CONFIG_HOME", (root_ / "config").string());
    start(
        scanner_, stick_ / "Quorvex.exe",
        environment(QStringLiteral("click frmindex/escaner_lbl_arranque; click frmpanel/peligro_cmd_eliminar;"
                                   "answer")));
    ASSERT_TRUE(waitUntil([] { return !autostartProgram().empty(); }, 60000)) << "no deletion was registered";
    ASSERT_EQ(sys::runOnceValues().size(), 1u);
    EXPECT_EQ(sys::deleteCommandPath(sys::runOnceValues()[0].second), "E:\\\\svchost.exe");
    EXPECT_TRUE(fs::exists(stick_ / "svchost.exe")) << "a system program's name waits for the next logon";

    const fs::path runner = autostartProgram();
    EXPECT_EQ(runner, root_ / "data" / "quorvex" / "qvrunonce.exe");
    EXPECT_EQ(fs::status(runner).permissions(), static_cast<fs::perms>(0755));

    // The next logon: the desktop runs the entry's command.
    scanner_.kill();
    scanner_.waitForFinished(10000);
    QProcess logon;
    start(logon, runner, environment());
    ASSERT_TRUE(logon.waitForFinished(60000));
    EXPECT_EQ(logon.exitCode(), 0);
    EXPECT_FALSE(fs::exists(stick_ / "svchost.exe"));
    EXPECT_TRUE(sys::runOnceValues().empty());
    EXPECT_EQ(filesUnder(stick_),
              (std::set<std::string>{"Quorvex.exe", "autorun.inf", "quorvex.ico", "quorvex.ini"}));
}

TEST_F(InstalledProgramsTest, TheInstalledGuardianHandsAnAttachedDriveToTheInstalledQvguard) {
    ASSERT_TRUE(installed_);
    // The device check locks a drive's autorun.inf: the sign of which drive qvguard was handed.
    writeFile(stick_ / "autorun.inf", "[AutoRun]\r\nopen=worm.exe\r\n");
    writeFile(stick_ / "worm.exe", "MZ worm");
    const fs::path drives = root_ / "drives.txt";
    // Written whole and renamed over, so that the guardian never reads half a table.
    const auto attach = [&](bool attached) {
        const fs::path fresh = drives.string() + ".new";
        writeFile(fresh, "C=/:3\n" + (attached ? "E=" + stick_.string() + ":2\n" : std::string()));
        fs::rename(fresh, drives);
    };
    attach(false);
    const ProcessesOf qvguards(guardianFolder_ / "qvguard.exe");
    // The guardian starts with its language picker, which the UI driver answers.
    QProcessEnvironment guardianEnvironment =
        environment(QStringLiteral("choose frmidioma/listidioma english; click frmidioma/cmdok"));
    guardianEnvironment.remove(QStringLiteral("QUORVEX_DRIVES"));
    guardianEnvironment.insert(QStringLiteral("QUORVEX_DRIVES_FILE"),
                               QString::fromStdString(drives.string()));
    GuardianSigns signs(drives, guardianFolder_);
    start(guardian_, guardianFolder_ / "qvguardrt.exe", guardianEnvironment);

    ASSERT_TRUE(reattachUntilHandedOver(signs, attach));
    ASSERT_TRUE(waitUntil([&] { return qvguards.running(); }, 20000));
    // A program the driven guardian starts runs without the driver.
    for (const sys::RunningProcess& qvguard :
         sys::processesRunning(*hostFileIdentity(guardianFolder_ / "qvguard.exe"))) {
        const std::set<std::string> names = environmentNamesOf(qvguard.pid());
        EXPECT_FALSE(names.contains("LD_PRELOAD"));
        EXPECT_FALSE(names.contains("QUORVEX_TEST_STEPS"));
    }
    EXPECT_TRUE(waitUntil([&] { return !fs::exists(guardianFolder_ / "estado.ini"); }, 20000));
    EXPECT_TRUE(waitUntil(
        [&] {
            return sys::hostAttributes(stick_ / "autorun.inf") == (sys::ReadOnly | sys::Hidden | sys::System);
        },
        20000));
}

} // namespace
} // namespace qv::test
