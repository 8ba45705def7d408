/*
 * Maps a temporary host folder to a drive letter while the object lives. Each TempDrive adds its
 * folder and type to a process-wide table keyed by letter, and both its constructor and its
 * destructor rewrite QUORVEX_DRIVES from that table. The file helpers turn a path below the root,
 * written with either separator, into a host path before they touch the disk.
 */
#include "tests/support/temp_drive.h"

#include <QFile>
#include <map>
#include <stdexcept>

namespace qv::test {
namespace {

// A second live drive with the same letter replaces the first one's entry, and whichever of them
// is destroyed first removes the entry for both.
std::map<char, std::pair<std::string, int>>& liveDrives() {
    static std::map<char, std::pair<std::string, int>> drives;
    return drives;
}

// For drive E at /tmp/x of type 2, the table reads "C=/:3;E=/tmp/x:2". The map keeps the letters
// in order.
void publishDriveTable() {
    std::string table = "C=/:3";
    for (const auto& [letter, drive] : liveDrives()) {
        table += ';';
        table += letter;
        table += '=' + drive.first + ':' + std::to_string(drive.second);
    }
    qputenv("QUORVEX_DRIVES", QByteArray::fromStdString(table));
}

} // namespace

TempDrive::TempDrive(char letter, int driveType) : letter_(letter), type_(driveType) {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    liveDrives()[letter_] = {dir_.path().toStdString(), type_};
    publishDriveTable();
}

TempDrive::~TempDrive() {
    liveDrives().erase(letter_);
    publishDriveTable();
}

QString TempDrive::root() const {
    return QString(QChar(letter_)) + QStringLiteral(":\\");
}

std::filesystem::path TempDrive::host() const {
    return dir_.path().toStdString();
}

std::filesystem::path TempDrive::hostPath(const QString& relative) const {
    QString portable = relative;
    portable.replace('\\', '/');
    return host() / portable.toStdString();
}

void TempDrive::write(const QString& relative, const QByteArray& bytes) const {
    const auto path = hostPath(relative);
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void TempDrive::makeFolder(const QString& relative) const {
    std::filesystem::create_directories(hostPath(relative));
}

// symlink_status counts a dangling link as existing, and the error_code makes an unreadable path
// answer false instead of throwing.
bool TempDrive::exists(const QString& relative) const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(hostPath(relative), ec));
}

// A file that cannot be opened reads as an empty array, so it looks the same as an empty file.
QByteArray TempDrive::read(const QString& relative) const {
    QFile file(QString::fromStdString(hostPath(relative).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qv::test
