// The cost of one poll of the guardian's drive watch: the drive types of A to U,
// read every two seconds for as long as the PC runs, so a poll must stay well
// under a millisecond. Measured with the drive table a file gives (every letter
// mapped) and with the table this machine's own mounts give.
#include "guardian/contexto.h"
#include "guardian/fmrguardiantr.h"
#include "platform/desktop/qt_desktop.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void poll(benchmark::State& state) {
    qv::QtDesktop desktop;
    qv::guardian::Contexto contexto{&desktop, QStringLiteral("C:\\guardian")};
    qv::guardian::fmrguardiantr tray(contexto);
    tray.cargadiscos();
    for (auto _ : state) {
        tray.revisa_Timer();
    }
}

void BM_PollDrivesFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path root(dir.path().toStdString());
    std::string table;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::filesystem::create_directory(root / std::string(1, letter));
        table += std::string(1, letter) + '=' + (root / std::string(1, letter)).string() + ':' +
                 std::to_string(letter == 'C' ? 3 : 2) + '\n';
    }
    const std::string file = (root / "drives.txt").string();
    std::ofstream(file) << table;
    ::unsetenv("QUORVEX_DRIVES");
    ::setenv("QUORVEX_DRIVES_FILE", file.c_str(), 1);
    poll(state);
    ::unsetenv("QUORVEX_DRIVES_FILE");
}

void BM_PollHostMounts(benchmark::State& state) {
    ::unsetenv("QUORVEX_DRIVES");
    ::unsetenv("QUORVEX_DRIVES_FILE");
    poll(state);
}

BENCHMARK(BM_PollDrivesFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollHostMounts)->Unit(benchmark::kMicrosecond);

} // namespace
