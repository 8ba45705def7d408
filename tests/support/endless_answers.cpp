/*
 * Builds the four endless answers, one per resource an update fetches, each with the bound of its
 * download, and checks what must hold after a program was given one. A test serves an answer from
 * an HttpTestServer, lets the program fetch it, then calls expectGivenUp with the same server and
 * a memory watch started before the fetch.
 */
#include "tests/support/endless_answers.h"

#include "components/updater.h"
#include "tests/support/compressed_answer.h"
#include "tests/support/wait_until.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qv::test {

std::vector<EndlessAnswer> endlessAnswers(const QString& programPath) {
    return {
        {"version_text", QStringLiteral("/info.txt"), kVersionTextBound,
         HttpTestServer::Response::endlessChunksOf("0448")},
        {"compressed_version_text", QStringLiteral("/info.txt"), kVersionTextBound, compressedZeros(1024)},
        {"program_file", programPath, kProgramFileBound,
         HttpTestServer::Response::endlessOf(QByteArray(64 * 1024, 'M'))},
        {"signature", programPath + QStringLiteral(".sig"), kSignatureBound,
         HttpTestServer::Response::endlessOf(QByteArray(64, 's'))},
    };
}

void expectGivenUp(const HttpTestServer& server, const EndlessAnswer& answer, const MemoryPeakWatch& memory) {
    // Exactly one request counts: none means the answer was never reached, and a second means the
    // program asked again.
    EXPECT_EQ(server.requestCount(answer.path), 1) << "the endless answer was never asked for";
    QElapsedTimer sinceGivenUp;
    sinceGivenUp.start();
    // Polls for up to 30000 ms; each check blocks on the server's thread, so it sees the sockets'
    // state as it is then.
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }, 30000))
        << "the server still sends to a connection the program has given up";
    // Kept in the report for whoever wants to know how soon; on a busy machine a time is no assertion.
    ::testing::Test::RecordProperty("connection_closed_ms_after_the_end", int(sinceGivenUp.elapsed()));
    memory.report();
}

} // namespace qv::test
