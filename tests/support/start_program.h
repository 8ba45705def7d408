#pragma once
// Starting a real program from a test and knowing it runs.
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace qv::test {

// Starts the program and waits until it runs; whether it does. A start refused
// for a moment (a program file some other child, forked meanwhile, still holds
// open for writing is "busy") is tried again for a few seconds.
inline bool startAndWait(QProcess& process, const QString& program, const QStringList& arguments = {},
                         int startTimeoutMs = 30000) {
    const QDeadlineTimer retries(5000);
    for (;;) {
        process.start(program, arguments);
        if (process.waitForStarted(startTimeoutMs)) {
            return true;
        }
        if (process.error() != QProcess::FailedToStart || retries.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
    }
}

// Whether the process ends within the time given (a killed process still has to
// be scheduled to die, which a loaded machine may take a while to do).
inline bool endsWithin(QProcess& process, int timeoutMs = 10000) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs) ||
           process.state() == QProcess::NotRunning;
}

} // namespace qv::test
