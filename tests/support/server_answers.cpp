#include "tests/support/server_answers.h"

#include "components/updater.h"
#include "tests/support/compressed_answer.h"
#include "tests/support/wait_until.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QByteArray kVersionText = "0448";

// The version text as it stands, sent with `coding` for its Content-Encoding:
// a program that looked past the header would take it as a new version, so
// only the header can make it fail.
HttpTestServer::Response versionTextCodedAs(const QByteArray& coding) {
    HttpTestServer::Response answer = HttpTestServer::Response::ok(kVersionText);
    answer.headers = {{"Content-Encoding", coding}};
    return answer;
}

// The version text in one chunk, sent with `codings` for its Transfer-Encoding.
HttpTestServer::Response versionTextInChunksCodedAs(const QByteArray& codings) {
    HttpTestServer::Response answer = HttpTestServer::Response::ok(
        QByteArray::number(kVersionText.size(), 16) + "\r\n" + kVersionText + "\r\n0\r\n\r\n");
    answer.sendContentLength = false;
    answer.headers = {{"Transfer-Encoding", codings}};
    return answer;
}

} // namespace

std::vector<ServerAnswer> serverAnswers(const QString& programPath, Outcome outcome) {
    const QString info = QStringLiteral("/info.txt");
    std::vector<ServerAnswer> answers = {
        {"version_text", info, kVersionTextBound, HttpTestServer::Response::endlessChunksOf("0448"),
         Outcome::Refused},
        {"compressed_version_text", info, kVersionTextBound, compressedZeros(1024), Outcome::Refused},
        {"program_file", programPath, kProgramFileBound,
         HttpTestServer::Response::endlessOf(QByteArray(64 * 1024, 'M')), Outcome::Refused},
        {"signature", programPath + QStringLiteral(".sig"), kSignatureBound,
         HttpTestServer::Response::endlessOf(QByteArray(64, 's')), Outcome::Refused},
        {"version_text_in_gzip", info, kVersionTextBound, versionTextCodedAs("gzip"), Outcome::Refused},
        {"version_text_in_deflate", info, kVersionTextBound, versionTextCodedAs("deflate"), Outcome::Refused},
        {"version_text_in_br", info, kVersionTextBound, versionTextCodedAs("br"), Outcome::Refused},
        {"version_text_in_gzip_twice", info, kVersionTextBound, versionTextCodedAs("gzip, gzip"),
         Outcome::Refused},
        {"version_text_in_identity_with_blanks", info, kVersionTextBound, versionTextCodedAs(" Identity "),
         Outcome::TakenAsSent},
        {"version_text_with_an_empty_coding", info, kVersionTextBound, versionTextCodedAs(""),
         Outcome::TakenAsSent},
        {"version_text_in_gzip_chunks", info, kVersionTextBound, versionTextInChunksCodedAs("gzip, chunked"),
         Outcome::Refused},
        {"version_text_in_chunks_with_blanks", info, kVersionTextBound,
         versionTextInChunksCodedAs(" Chunked "), Outcome::TakenAsSent},
    };
    std::erase_if(answers, [&](const ServerAnswer& answer) { return answer.outcome != outcome; });
    return answers;
}

void expectGivenUp(const HttpTestServer& server, const ServerAnswer& answer, const MemoryPeakWatch& memory) {
    EXPECT_EQ(server.requestCount(answer.path), 1) << "the answer was never asked for";
    QElapsedTimer sinceGivenUp;
    sinceGivenUp.start();
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }, 30000))
        << "the server still sends to a connection the program has given up";
    // Kept in the report for whoever wants to know how soon; on a busy machine a time is no assertion.
    ::testing::Test::RecordProperty("connection_closed_ms_after_the_end", int(sinceGivenUp.elapsed()));
    memory.report();
}

} // namespace qv::test
