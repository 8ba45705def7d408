#pragma once
// The answers that a server on the network path of an update can send, one
// table for every program that updates. Most no program may keep: answers
// without end, one for each resource an update fetches, with the bound of its
// download, and answers in another coding than the bytes as stored, which the
// program asked for. After one of those a program must show a failed download
// with nothing stored, the connection closed, and memory grown by less than the
// bound and 64 MiB, measured in a fresh process. The rest are the bytes as
// asked for, however their headers say so: a program takes them as any answer.
#include "tests/support/http_test_server.h"
#include "tests/support/memory_peak.h"

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace qv::test {

// What a program makes of an answer.
enum class Outcome {
    // A failed download, as after a broken connection.
    Refused,
    // The bytes as they came, the version text "0448".
    TakenAsSent,
};

struct ServerAnswer {
    const char* name;
    QString path;
    qint64 bound;
    HttpTestServer::Response response;
    Outcome outcome;
};

inline void PrintTo(const ServerAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

// The answers of the table that a program makes `outcome` of, for a program
// that fetches programPath and its ".sig".
std::vector<ServerAnswer> serverAnswers(const QString& programPath, Outcome outcome);

// The same, as the parameters of a test.
inline auto serverAnswerParams(const QString& programPath, Outcome outcome) {
    return ::testing::ValuesIn(serverAnswers(programPath, outcome));
}

// The test's name of an answer.
inline std::string serverAnswerName(const ::testing::TestParamInfo<ServerAnswer>& info) {
    return info.param.name;
}

// The most a program's peak memory may grow by while it is given the answer:
// the bound of its download and 64 MiB.
inline std::int64_t peakBoundOf(const ServerAnswer& answer) {
    return answer.bound + 64 * 1024 * 1024;
}

// Waits until the server has no connection left open (the program gave up the
// answer), then reports the peak memory since the watch began.
void expectGivenUp(const HttpTestServer& server, const ServerAnswer& answer, const MemoryPeakWatch& memory);

} // namespace qv::test
