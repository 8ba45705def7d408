// The process search and termination behind Delete, against what a hostile
// device or a busy machine does to them: links that lead a threat's path off
// the drive, and a process that runs another program by the time it is ended.
#include "scan/funciones.h"
#include "tests/scan/panel_fixture.h"
#include "tests/scan/running_copy.h"
#include "tests/support/processes_of.h"
#include "tests/support/wait_until.h"

#include <QTemporaryDir>
#include <filesystem>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using ProcessSearchTest = PanelTest;

// sub leads off the drive, so "sub/.." is the folder above sub's target, not
// the drive's root: the threat's link names nothing on the drive, and the
// program that its text reaches outside it is none of the remedy's business,
// even to a remedy that knows that very file as the one judged.
TEST_F(ProcessSearchTest, DeleteThroughALinkThatLeavesTheDriveEndsNoProgramOutsideIt) {
    const QTemporaryDir outside;
    const fs::path folder = fs::path(outside.path().toStdString()) / "folder";
    fs::create_directories(folder / "inner");
    RunningCopy program = shellAt(folder / "vbin" / "vsleep");
    drive.write(QStringLiteral("vbin/vsleep"), "the drive's own file, which the link only seems to name");
    fs::create_directory_symlink(folder / "inner", drive.hostPath(QStringLiteral("sub")));
    fs::create_symlink(drive.host() / "sub" / ".." / "vbin" / "vsleep",
                       drive.hostPath(QStringLiteral("evil.exe")));
    ASSERT_TRUE(program.answers());

    const auto outsideFile = hostFileIdentity(folder / "vbin" / "vsleep");
    EXPECT_EQ(Buscar_Proceso(contexto, QStringLiteral("E:\\\\evil.exe"), outsideFile),
              QStringLiteral("False"));
    EXPECT_TRUE(contexto.pid_virus.isEmpty());
    panel->show();
    QString nombre = QStringLiteral("evil.exe");
    Eliminar_Virus(contexto, QStringLiteral("E:\\\\evil.exe"), outsideFile, nombre);

    EXPECT_TRUE(program.answers());
    EXPECT_TRUE(fs::exists(folder / "vbin" / "vsleep"));
    EXPECT_TRUE(drive.exists(QStringLiteral("vbin/vsleep")));
}

// A process keeps its number across exec: found running the threat, it may
// run another program by the time Delete ends it.
TEST_F(ProcessSearchTest, AProcessThatRunsAnotherProgramSinceTheSearchIsNotEnded) {
    RunningCopy threat = shellAt(drive.hostPath(QStringLiteral("virus.exe")),
                                 QStringLiteral("read line; exec /bin/sh -c '") + kAnswers + u'\'');
    const auto virus = hostFileIdentity(drive.hostPath(QStringLiteral("virus.exe")));
    ASSERT_TRUE(virus);
    ASSERT_EQ(
        Buscar_Proceso(contexto, QStringLiteral("E:\\\\virus.exe"), judged(QStringLiteral("virus.exe"))),
        QStringLiteral("True"));
    ASSERT_EQ(contexto.pid_virus, threat.pid());

    threat.tell();
    const std::string exe = "/proc/" + threat.pid().toStdString() + "/exe";
    ASSERT_TRUE(waitUntil([&] { return hostFileIdentity(exe) != virus; }, 30000));
    Terminar_Proceso(contexto, contexto.pid_virus);

    EXPECT_TRUE(threat.answers());
}

TEST_F(ProcessSearchTest, AProcessStillRunningTheThreatIsEnded) {
    RunningCopy threat = shellAt(drive.hostPath(QStringLiteral("virus.exe")));
    ASSERT_EQ(Buscar_Proceso(contexto, QStringLiteral("E:\\virus.exe"), judged(QStringLiteral("virus.exe"))),
              QStringLiteral("True"));

    Terminar_Proceso(contexto, contexto.pid_virus);

    EXPECT_FALSE(threat.answers());
}

} // namespace
} // namespace qv::test
