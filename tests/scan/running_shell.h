#pragma once
// A copy of the shell at a host path, running a script; with kAnswers it
// answers "alive" to each line it reads, as long as it lives. A test tells by
// it whether a remedy ended the process running that file.
#include "tests/support/program_copy.h"
#include "tests/support/start_program.h"

#include <QProcess>
#include <QString>
#include <filesystem>
#include <stdexcept>

namespace qv::test {

inline const QString kAnswers = QStringLiteral("while read line; do echo alive; done");

class RunningShell {
public:
    RunningShell(const std::filesystem::path& copy, const QString& script) {
        copyProgram("/bin/sh", copy, ExistingProgram::Keep);
        if (!startAndWait(process_, QString::fromStdString(copy.string()), {QStringLiteral("-c"), script})) {
            throw std::runtime_error("cannot start " + copy.string());
        }
    }
    ~RunningShell() {
        process_.kill();
        process_.waitForFinished();
    }
    RunningShell(const RunningShell&) = delete;
    RunningShell& operator=(const RunningShell&) = delete;

    QString pid() const { return QString::number(process_.processId()); }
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

} // namespace qv::test
