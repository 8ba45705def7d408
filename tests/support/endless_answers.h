#pragma once
// The answers without end that a server on the network path of an update can
// send, one for each resource an update fetches, with the bound of its
// download; and what a program must show after it was given one: the
// connection closed, and memory grown by less than the bound and 64 MiB,
// measured in a fresh process.
#include "tests/support/http_test_server.h"
#include "tests/support/memory_peak.h"

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace qv::test {

struct EndlessAnswer {
    const char* name;
    QString path;
    qint64 bound;
    HttpTestServer::Response response;
};

inline void PrintTo(const EndlessAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

// "/info.txt" (in chunks, as a proxy sends it), the program file at
// programPath and its ".sig", each without end and without a length; and
// "/info.txt" compressed whatever the program asked, to inflate a
// thousandfold, to a gibibyte.
std::vector<EndlessAnswer> endlessAnswers(const QString& programPath);

// The test's name of an answer.
inline std::string endlessAnswerName(const ::testing::TestParamInfo<EndlessAnswer>& info) {
    return info.param.name;
}

// The most a program's peak memory may grow by while it is given the answer:
// the bound of its download and 64 MiB.
inline std::int64_t peakBoundOf(const EndlessAnswer& answer) {
    return answer.bound + 64 * 1024 * 1024;
}

// Waits until the server has no connection left open (the program gave up the
// endless one), then reports the peak memory since the watch began.
void expectGivenUp(const HttpTestServer& server, const EndlessAnswer& answer, const MemoryPeakWatch& memory);

} // namespace qv::test
