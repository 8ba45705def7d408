// Any bytes as the texts the updates take from outside: the version text of
// "/info.txt", the line of update.ini the clean-up after a self-update reads,
// and the guardian's info.ini.
// - A version text that may name a program file names one directly in the
//   program's folder.
// - The clean-up deletes nothing but a program file directly in the program's
//   folder, and never the program's own file.
// - info.ini, written as the guardian writes it, reads back as the version text
//   it records whenever that text holds no CR, so a recorded version is up to
//   date at the next check.
#include "components/update_server.h"
#include "platform/system/ansi.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "scanner/update_leftover.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/fuzz_drive.h"
#include "tests/support/host_path.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using qv::fuzz::check;

constexpr std::string_view kOwnFile = "Quorvex.exe";

// The program's own folder as the program spells it: a drive root with its
// backslash, any other folder without.
constexpr std::string_view kOwnFolders[] = {"E:\\", "E:\\Quorvex"};

const qv::fuzz::FuzzDrive& drive() {
    static const qv::fuzz::FuzzDrive drive;
    return drive;
}

QString textOf(std::string_view ansi) {
    return QString::fromStdString(qv::sys::fromAnsi(ansi));
}

// Joined as the program joins paths: the folder, "\" and the name.
std::string joined(std::string_view folder, const QString& name) {
    return std::string(folder) + "\\" + name.toStdString();
}

bool endsWithExe(const std::string& hostName) {
    return QString::fromStdString(qv::sys::windowsName(hostName)).endsWith(".exe", Qt::CaseInsensitive);
}

void versionTextNamesAFileInTheFolder(const QString& version) {
    if (!qv::isVersionText(version)) {
        return;
    }
    for (const std::string_view folder : kOwnFolders) {
        const auto file = qv::test::hostPath(joined(folder, "Quorvex " + version + ".exe"));
        check(file && file->parent_path() == qv::test::hostPath(folder),
              "the new program file lies in the folder", version.toStdString());
    }
}

void cleanUpDeletesOnlyAnOldProgramFile(std::string_view bytes) {
    for (const std::string_view folder : kOwnFolders) {
        const std::string ini = joined(folder, "update.ini");
        qv::sys::writeBinaryFile(ini, std::as_bytes(std::span(bytes.data(), bytes.size())));
        const auto line = qv::sys::readFirstLine(ini);
        const QString named = QString::fromStdString(line.value_or(std::string()));
        if (!qv::mayDeleteAfterUpdate(named, QString::fromUtf8(folder), QString::fromUtf8(kOwnFile))) {
            continue;
        }
        const auto file = qv::test::hostPath(named.toStdString());
        if (!file) {
            continue;
        }
        check(file->parent_path() == qv::test::hostPath(folder),
              "the clean-up deletes only in the own folder", named.toStdString());
        check(endsWithExe(file->filename().string()), "the clean-up deletes only a program file",
              named.toStdString());
        std::error_code error;
        check(!fs::equivalent(*file, *qv::test::hostPath(joined(folder, QString::fromUtf8(kOwnFile))), error),
              "the clean-up never deletes the program's own file", named.toStdString());
    }
}

void recordedVersionReadsBack(std::string_view bytes) {
    const std::string record = std::string(bytes) + "\r\n";
    const std::string infoIni = "E:\\Quorvex\\info.ini";
    qv::sys::writeBinaryFile(infoIni, std::as_bytes(std::span(record.data(), record.size())));
    const auto line = qv::sys::readFirstLine(infoIni);
    check(line.has_value(), "info.ini reads");
    check(bytes.find('\r') != std::string_view::npos || QString::fromStdString(*line) == textOf(bytes),
          "a recorded version is up to date at the next check");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fs::exists(drive().host() / "Quorvex" / kOwnFile)) {
        fs::create_directories(drive().host() / "Quorvex");
        drive().writeRootFile(kOwnFile, "own");
        fs::copy_file(drive().host() / kOwnFile, drive().host() / "Quorvex" / kOwnFile);
    }
    const std::string_view bytes = qv::fuzz::bytesOf(data, size);
    versionTextNamesAFileInTheFolder(textOf(bytes));
    cleanUpDeletesOnlyAnOldProgramFile(bytes);
    recordedVersionReadsBack(bytes);
    return 0;
}
