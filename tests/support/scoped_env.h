#pragma once
// Sets an environment variable for the life of the object and puts back what
// was there before (or removes it), so one test's settings never reach the next.
#include <QByteArray>
#include <QtGlobal>

namespace qv::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), previous_(qgetenv(name)), hadPrevious_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (hadPrevious_) {
            qputenv(name_, previous_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    QByteArray previous_;
    bool hadPrevious_;
};

} // namespace qv::test
