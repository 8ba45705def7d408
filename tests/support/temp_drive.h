#pragma once
// A temporary folder mapped as a Windows drive for the life of the object, through
// QUORVEX_DRIVES. "C=/" stays mapped as the fixed drive; every live TempDrive adds
// its own letter.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>

namespace qv::test {

class TempDrive {
public:
    explicit TempDrive(char letter = 'E', int driveType = 2);
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    char letter() const { return letter_; }
    // The drive's root as the programs spell it: "E:\".
    QString root() const;
    // The host folder behind the drive.
    std::filesystem::path host() const;
    // Host path of a file below the root, given with "/" or "\" separators.
    std::filesystem::path hostPath(const QString& relative) const;

    // Writes a file below the root, making its folders.
    void write(const QString& relative, const QByteArray& bytes) const;
    void makeFolder(const QString& relative) const;
    bool exists(const QString& relative) const;
    QByteArray read(const QString& relative) const;

private:
    char letter_;
    int type_;
    QTemporaryDir dir_;
};

} // namespace qv::test
