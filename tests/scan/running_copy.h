#pragma once
// A real program copied to a host path (on a test drive or beside it) and
// started from there. A test tells by it whether a remedy ended the process
// running that file.
#include "tests/support/program_copy.h"
#include "tests/support/start_program.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <stdexcept>

namespace qv::test {

inline const QString kAnswers = QStringLiteral("while read line; do echo alive; done");

class RunningCopy {
public:
    RunningCopy(const std::filesystem::path& program, const std::filesystem::path& copy,
                const QStringList& arguments) {
        copyProgram(program, copy, ExistingProgram::Keep);
        if (!startAndWait(process_, QString::fromStdString(copy.string()), arguments)) {
            throw std::runtime_error("cannot start " + copy.string() + ": " +
                                     process_.errorString().toStdString());
        }
    }
    ~RunningCopy() {
        process_.kill();
        process_.waitForFinished();
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    QString pid() const { return QString::number(process_.processId()); }
    // Still running a moment later.
    bool running() { return !process_.waitForFinished(50) && process_.state() == QProcess::Running; }
    // Gone, or going: ended once it had the time to die.
    bool ended() { return endsWithin(process_); }

    // For a copy of the shell that reads its input: a line for it.
    void tell() { process_.write("\n"); }
    // Whether it still answers: a process that was ended never does.
    bool answers() {
        tell();
        while (process_.waitForReadyRead(30000)) {
            if (process_.readAllStandardOutput().contains("alive")) {
                return true;
            }
        }
        return false;
    }

private:
    QProcess process_;
};

// A copy of the shell running a script; with kAnswers it answers "alive" to
// each line it reads, as long as it lives.
inline RunningCopy shellAt(const std::filesystem::path& copy, const QString& script = kAnswers) {
    return RunningCopy("/bin/sh", copy, {QStringLiteral("-c"), script});
}

} // namespace qv::test
