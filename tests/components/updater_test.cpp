// The download control against a real HTTP server on 127.0.0.1.
#include "components/ctl_download.h"
#include "components/updater.h"
#include "tests/support/compressed_answer.h"
#include "tests/support/http_test_server.h"
#include "tests/support/refusing_address.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/server_answers.h"
#include "tests/support/wait_until.h"

#include <QImage>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qv {
namespace {

using test::HttpTestServer;
using test::waitUntil;
using namespace std::chrono_literals;

// One captured signal, together with the list of current downloads at the moment the signal was
// emitted.
struct Event {
    enum class Kind { Progress, Finished } kind;
    DownloadRecord record;
    float percent = 0;
    QStringList current;
};

class UpdaterTest : public ::testing::Test {
protected:
    // The control is parented to host but held in a unique_ptr so that a test can destroy it
    // early; updater is declared after host, so it is reset before host would delete it as a
    // child.
    UpdaterTest() : updater(std::make_unique<Updater>(&host)) { listen(*updater); }

    void listen(Updater& control) {
        QObject::connect(
            &control, &Updater::Progress, [this, &control](const DownloadRecord& x, float percent) {
                events.push_back({Event::Kind::Progress, x, percent, control.CurrentDownloads()});
            });
        QObject::connect(&control, &Updater::Finished, [this, &control](const DownloadRecord& x) {
            events.push_back({Event::Kind::Finished, x, 0, control.CurrentDownloads()});
            // The hook runs after the event has been recorded, so a handler that starts downloads
            // or destroys the control still leaves its Finished in events.
            if (onFinished) {
                onFinished(x);
            }
        });
    }

    // Events of one kind in the order they arrived; with a URL given, only those for that exact
    // URL.
    std::vector<Event> of(Event::Kind kind, const QString& url = {}) const {
        std::vector<Event> found;
        for (const Event& e : events) {
            if (e.kind == kind && (url.isEmpty() || e.record.Url == url)) {
                found.push_back(e);
            }
        }
        return found;
    }

    int finishedCount() const { return static_cast<int>(of(Event::Kind::Finished).size()); }

    // True once at least count Finished events are in; waits up to 5 s by default.
    bool waitForFinished(int count, int timeoutMs = 5000) {
        return waitUntil([&] { return finishedCount() >= count; }, timeoutMs);
    }

    // A body sent in pieces of pieceSize bytes, with delayMs between pieces.
    static HttpTestServer::Response inPieces(const QByteArray& body, int pieceSize, int delayMs) {
        HttpTestServer::Response response = HttpTestServer::Response::ok(body);
        response.pieceSize = pieceSize;
        response.pieceDelay = std::chrono::milliseconds(delayMs);
        return response;
    }

    // Announces `announced` bytes of 'x' and sets the server's stall point to `after` bytes.
    static HttpTestServer::Response stalled(qint64 after, qint64 announced) {
        HttpTestServer::Response response = HttpTestServer::Response::ok(QByteArray(announced, 'x'));
        response.stallAfter = after;
        return response;
    }

    HttpTestServer server;
    QWidget host;
    std::unique_ptr<Updater> updater;
    std::vector<Event> events;
    std::function<void(const DownloadRecord&)> onFinished;
};

TEST_F(UpdaterTest, FetchesAResourceWithItsAnnouncedSizeAlwaysFromTheNetwork) {
    server.route("/info.txt", HttpTestServer::Response::ok("0448"));
    const QString url = server.url("/info.txt");
    // The URL is listed at once, before the server has answered.
    updater->Download(url, kProgramFileBound);
    EXPECT_EQ(updater->CurrentDownloads(), QStringList({url}));
    ASSERT_TRUE(waitForFinished(1));

    const auto finished = of(Event::Kind::Finished);
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0].record.Status, DownloadComplete);
    EXPECT_EQ(finished[0].record.Data, QByteArray("0448"));
    EXPECT_EQ(finished[0].record.Url, url);
    EXPECT_EQ(finished[0].current, QStringList({url})) << "the URL stays listed while Finished runs";
    const auto progress = of(Event::Kind::Progress);
    ASSERT_FALSE(progress.empty());
    // The last progress reports 100 percent, with BytesTotal equal to the body's 4 bytes.
    EXPECT_EQ(progress.back().percent, 100.0F);
    EXPECT_EQ(progress.back().record.BytesTotal, 4);
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
    EXPECT_EQ(server.requests().at(0).header("Cache-Control"), QByteArray("no-cache"));
}

TEST_F(UpdaterTest, WithoutAnnouncedSizeEveryProgressIsZeroPercent) {
    // 6000 bytes go out in 4 pieces of 1500 with no Content-Length, so no progress can give a
    // percentage.
    HttpTestServer::Response response = inPieces(QByteArray(6000, 'q'), 1500, 10);
    response.sendContentLength = false;
    server.route("/quorvex.exe", response);
    updater->Download(server.url("/quorvex.exe"), kProgramFileBound);
    ASSERT_TRUE(waitForFinished(1));
    const auto progress = of(Event::Kind::Progress);
    ASSERT_FALSE(progress.empty());
    for (const Event& e : progress) {
        EXPECT_EQ(e.percent, 0.0F);
        EXPECT_LE(e.record.BytesTotal, 0);
    }
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_EQ(finished.record.Status, DownloadComplete);
    EXPECT_EQ(finished.record.Data.size(), 6000);
}

TEST_F(UpdaterTest, ASlowServerGivesRisingProgress) {
    // The transport reports progress at most every 150 ms or so.
    server.route("/qvguard.exe", inPieces(QByteArray(4000, 'g'), 1000, 200));
    updater->Download(server.url("/qvguard.exe"), kProgramFileBound);
    ASSERT_TRUE(waitForFinished(1));
    const auto progress = of(Event::Kind::Progress);
    ASSERT_GE(progress.size(), 3U);
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].percent, progress[i - 1].percent);
    }
    EXPECT_EQ(progress.back().percent, 100.0F);
    EXPECT_EQ(of(Event::Kind::Finished).at(0).record.Data, QByteArray(4000, 'g'));
}

TEST_F(UpdaterTest, ANotFoundAnswerEndsWithAFailure) {
    updater->Download(server.url("/missing.txt"), kProgramFileBound);
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_NE(of(Event::Kind::Finished).at(0).record.Status, DownloadComplete);
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
}

// A server may compress its answer whatever it was asked. The control asks for
// the bytes as stored, and an answer in another coding fails on its headers, as
// a broken connection does: here its body never comes, and the stall timer,
// far off, cannot be what ends it.
TEST_F(UpdaterTest, AnAnswerInAnotherCodingFailsOnItsHeadersBeforeItsBodyComes) {
    // The answer's headers declare compressed content, and with a stall point of 0 no body byte
    // follows; the failure therefore has to come from the headers alone, which the 20 s wait
    // leaves room for.
    HttpTestServer::Response compressed = test::compressedZeros(1);
    compressed.stallAfter = 0;
    server.route("/info.txt", compressed);
    updater->Download(server.url("/info.txt"), kVersionTextBound);
    ASSERT_TRUE(waitForFinished(1, 20000));
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_NE(finished.record.Status, DownloadComplete);
    EXPECT_TRUE(finished.record.Data.isEmpty());
    EXPECT_EQ(finished.record.BytesReceived, 0);
    EXPECT_TRUE(of(Event::Kind::Progress).empty());
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
    // The control must also close the connection, which the server sees as its open count falling
    // to 0.
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
    // The request asks for the identity coding, that is, the bytes as stored.
    EXPECT_EQ(server.requests().at(0).header("Accept-Encoding"), QByteArray("identity"));
}

TEST_F(UpdaterTest, AnUnreachableServerEndsWithAFailure) {
    // An address whose connections are refused, so the download fails without any answer.
    const test::RefusingAddress nowhere;
    updater->Download(nowhere.url(QStringLiteral("/info.txt")), kVersionTextBound);
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_NE(of(Event::Kind::Finished).at(0).record.Status, DownloadComplete);
}

// HTTP ends the body at the announced length, so the transport never reports
// more than announced; Percent above 100 is covered by DownloadPercentTest.
TEST_F(UpdaterTest, BytesPastTheAnnouncedEndAreNotTakenAsData) {
    HttpTestServer::Response response = HttpTestServer::Response::ok("0448-and-more");
    // The body is 13 bytes but the answer announces 4, so only "0448" is data.
    response.announcedLength = 4;
    server.route("/info.txt", response);
    updater->Download(server.url("/info.txt"), kVersionTextBound);
    ASSERT_TRUE(waitForFinished(1));
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_EQ(finished.record.Status, DownloadComplete);
    EXPECT_EQ(finished.record.Data, QByteArray("0448"));
}

TEST_F(UpdaterTest, TwoAddressesAtOnceRunSideBySide) {
    server.route("/a", inPieces(QByteArray(3000, 'a'), 1000, 30));
    server.route("/b", inPieces(QByteArray(2000, 'b'), 500, 30));
    updater->Download(server.url("/a"), kProgramFileBound);
    updater->Download(server.url("/b"), kProgramFileBound);
    // Both transfers are listed in the order they were started and run at the same time.
    EXPECT_EQ(updater->CurrentDownloads(), QStringList({server.url("/a"), server.url("/b")}));
    ASSERT_TRUE(waitForFinished(2));
    EXPECT_EQ(of(Event::Kind::Finished, server.url("/a")).at(0).record.Data, QByteArray(3000, 'a'));
    EXPECT_EQ(of(Event::Kind::Finished, server.url("/b")).at(0).record.Data, QByteArray(2000, 'b'));
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
}

TEST_F(UpdaterTest, TheSameAddressTwiceLetterCaseAsideIsFetchedOnce) {
    server.route("/slow", inPieces(QByteArray(2000, 's'), 500, 30));
    const QString url = server.url("/slow");
    updater->Download(url, kProgramFileBound);
    updater->Download(url.toUpper().replace(QStringLiteral("/SLOW"), QStringLiteral("/slow")),
                      kProgramFileBound);
    EXPECT_EQ(updater->CurrentDownloads(), QStringList({url}));
    ASSERT_TRUE(waitForFinished(1));
    // Events keep running for another 100 ms, so a second, late Finished would still be counted.
    test::runEventsFor(100);
    EXPECT_EQ(finishedCount(), 1);
    EXPECT_EQ(server.requestCount("/slow"), 1);
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
}

TEST_F(UpdaterTest, AFinishedHandlerMayStartAnotherAddressOrTheSameAgain) {
    server.route("/info.txt", HttpTestServer::Response::ok("0448"));
    server.route("/quorvex.exe", HttpTestServer::Response::ok("MZ"));
    const QString info = server.url("/info.txt");
    const QString program = server.url("/quorvex.exe");
    QStringList duringHandler;
    onFinished = [&](const DownloadRecord& x) {
        // The handler acts only on the first Finished for info. Asking for info again while it is
        // still listed shows it there only once, yet it is fetched a second time, making 3
        // Finished in all.
        if (x.Url == info && server.requestCount("/info.txt") == 1) {
            updater->Download(program, kProgramFileBound);
            updater->Download(info, kVersionTextBound);
            duringHandler = updater->CurrentDownloads();
        }
    };
    updater->Download(info, kVersionTextBound);
    ASSERT_TRUE(waitForFinished(3));
    EXPECT_EQ(duringHandler, QStringList({info, program}));
    EXPECT_EQ(server.requestCount("/info.txt"), 2);
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
}

TEST_F(UpdaterTest, DestroyingTheControlCancelsEveryTransferWithoutFinished) {
    server.route("/a", stalled(10, 1000));
    server.route("/b", stalled(10, 1000));
    updater->Download(server.url("/a"), kProgramFileBound);
    updater->Download(server.url("/b"), kProgramFileBound);
    // Both requests have arrived and both connections are open before the control is destroyed, so
    // the check really covers transfers that were under way.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2 && server.openConnections() == 2; }));
    updater.reset();
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
    test::runEventsFor(50);
    EXPECT_EQ(finishedCount(), 0);
}

TEST_F(UpdaterTest, CancellingAnUnknownAddressChangesNothing) {
    server.route("/a", stalled(10, 1000));
    updater->Download(server.url("/a"), kProgramFileBound);
    // An unknown URL changes nothing, but "/A" cancels "/a", since the match ignores letter case;
    // a cancelled transfer emits no Finished.
    updater->CancelDownload(server.url("/other"));
    EXPECT_EQ(updater->CurrentDownloads(), QStringList({server.url("/a")}));
    updater->CancelDownload(server.url("/A"));
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
    test::runEventsFor(50);
    EXPECT_EQ(finishedCount(), 0);
}

TEST_F(UpdaterTest, ATransferThatReceivesNothingForTheStallTimeFails) {
    server.route("/info.txt", stalled(2, 4));
    // The server sends 2 of 4 announced bytes and then nothing; with a 300 ms stall limit the
    // transfer fails well within the 5 s wait.
    updater->setStallTimeout(300ms);
    updater->Download(server.url("/info.txt"), kVersionTextBound);
    ASSERT_TRUE(waitForFinished(1, 5000));
    EXPECT_NE(of(Event::Kind::Finished).at(0).record.Status, DownloadComplete);
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
    EXPECT_EQ(Updater::kDefaultStallTimeout, 60s);
}

TEST_F(UpdaterTest, AHandlerMayDestroyTheControl) {
    server.route("/info.txt", HttpTestServer::Response::ok("0448"));
    // The control is destroyed from inside its own Finished signal; the test checks that this
    // returns and the pointer is empty.
    onFinished = [&](const DownloadRecord&) { updater.reset(); };
    updater->Download(server.url("/info.txt"), kVersionTextBound);
    ASSERT_TRUE(waitForFinished(1));
    EXPECT_EQ(updater, nullptr);
}

// The stall timer runs from the request on, before any connection exists, and
// a network thread held up on a busy machine may connect late: the stall limit,
// and the wait for the program file's second piece, lie far above what a
// connection takes, so that neither comes before the end of the program. The
// test then waits until the program file has come whole, and finds no stall
// timer left to fire.
TEST_F(UpdaterTest, AfterTheEndOfTheProgramATransferUnderWayReportsNothing) {
    // The same 5 s serves as both the stall limit and the delay before the program file's second
    // piece.
    constexpr std::chrono::milliseconds kLate = 5s;
    server.route("/quorvex.exe", inPieces(QByteArray(2000, 'q'), 1000, int(kLate.count())));
    server.route("/info.txt", stalled(2, 4));
    updater->setStallTimeout(kLate);
    ScriptedDesktop desktop;
    updater->Download(server.url("/quorvex.exe"), kProgramFileBound);
    updater->Download(server.url("/info.txt"), kVersionTextBound);
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }, 20000));
    // The program ends while both transfers are under way; the program file's reply, a child of
    // the control, is found and waited on until it has come whole.
    desktop.EndProgram();
    QNetworkReply* programFile = nullptr;
    for (QNetworkReply* transfer : updater->findChildren<QNetworkReply*>()) {
        if (transfer->url() == QUrl(server.url("/quorvex.exe"))) {
            programFile = transfer;
        }
    }
    ASSERT_NE(programFile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return programFile->isFinished(); }, 20000));
    // Delivers the queued signals and timer events before the checks, so a late report would be
    // counted.
    QCoreApplication::processEvents();
    for (const QTimer* timer : updater->findChildren<QTimer*>()) {
        EXPECT_FALSE(timer->isActive());
    }
    EXPECT_EQ(finishedCount(), 0);
    // At most one progress report for the program file, the one that may have come before the end.
    EXPECT_TRUE(of(Event::Kind::Progress, server.url("/quorvex.exe")).size() <= 1U);
}

TEST_F(UpdaterTest, TheControlStaysHiddenAtItsFixedSize) {
    updater->setVisible(true);
    host.show();
    EXPECT_FALSE(updater->isVisible());
    updater->resize(300, 20);
    // The control stays hidden even after its host is shown, and a resize leaves it at 67×67.
    EXPECT_EQ(updater->size(), QSize(67, 67));
}

TEST_F(UpdaterTest, TheFaceCountsTheTransfersInProgress) {
    // Renders the control and keeps its top-left 12×14 pixels, which change while a transfer is
    // listed.
    const auto face = [&] {
        QImage image(updater->size(), QImage::Format_RGB32);
        updater->render(&image);
        return image.copy(0, 0, 12, 14);
    };
    const QImage none = face();
    server.route("/a", stalled(10, 1000));
    updater->Download(server.url("/a"), kProgramFileBound);
    EXPECT_NE(face(), none);
    updater->CancelDownload(server.url("/a"));
    EXPECT_EQ(face(), none);
}

class UpdaterRefusedTest : public UpdaterTest, public ::testing::WithParamInterface<test::ServerAnswer> {};

// The transport reads the socket only as fast as the control takes the data,
// so an answer without end is cut at the bound of its download, and one in
// another coding at its headers: it fails, it never costs much more memory than
// the bound, and its connection is closed.
TEST_P(UpdaterRefusedTest, EndsAsAFailureWithinItsBoundWithoutGrowingMemoryAndClosesTheConnection) {
    const test::ServerAnswer& answer = GetParam();
    // When this returns true the case is measured in a fresh process instead, and this run stops
    // here.
    if (test::measuredInAFreshProcess(test::peakBoundOf(answer))) {
        return;
    }
    server.route(answer.path, answer.response);
    const test::MemoryPeakWatch memory;
    updater->Download(server.url(answer.path), answer.bound);
    // A bound of a quarter of a gigabyte takes a while under AddressSanitizer on a busy machine.
    ASSERT_TRUE(waitForFinished(1, 240000));
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_NE(finished.record.Status, DownloadComplete);
    EXPECT_TRUE(finished.record.Data.isEmpty());
    EXPECT_TRUE(updater->CurrentDownloads().isEmpty());
    // expectGivenUp checks the server's side and the memory growth against the answer's
    // expectations.
    test::expectGivenUp(server, answer, memory);
}

INSTANTIATE_TEST_SUITE_P(Bounds, UpdaterRefusedTest,
                         test::serverAnswerParams("/quorvex.exe", test::Outcome::Refused),
                         test::serverAnswerName);

class UpdaterTakenTest : public UpdaterTest, public ::testing::WithParamInterface<test::ServerAnswer> {};

TEST_P(UpdaterTakenTest, HandsOverTheBytesAsTheyCame) {
    const test::ServerAnswer& answer = GetParam();
    server.route(answer.path, answer.response);
    updater->Download(server.url(answer.path), answer.bound);
    ASSERT_TRUE(waitForFinished(1));
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_EQ(finished.record.Status, DownloadComplete);
    EXPECT_EQ(finished.record.Data, QByteArray("0448"));
}

INSTANTIATE_TEST_SUITE_P(Bounds, UpdaterTakenTest,
                         test::serverAnswerParams("/quorvex.exe", test::Outcome::TakenAsSent),
                         test::serverAnswerName);

struct BoundCase {
    const char* what;
    qint64 bodySize;
    bool announced;
    bool complete;
};

class UpdaterBoundTest : public UpdaterTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(UpdaterBoundTest, ABodyUpToTheBoundIsCompleteAndOneByteMoreFails) {
    const BoundCase& c = GetParam();
    // A body of bodySize bytes sent in 1000-byte pieces 1 ms apart, downloaded against the
    // 4096-byte signature bound.
    HttpTestServer::Response response = inPieces(QByteArray(c.bodySize, 's'), 1000, 1);
    response.sendContentLength = c.announced;
    server.route("/quorvex.exe.sig", response);
    updater->Download(server.url("/quorvex.exe.sig"), kSignatureBound);
    ASSERT_TRUE(waitForFinished(1));
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_EQ(finished.record.Status == DownloadComplete, c.complete);
    EXPECT_EQ(finished.record.Data.size(), c.complete ? c.bodySize : 0);
}

// 4096 bytes are complete with or without Content-Length, 4097 fail either way, and an empty body
// is complete.
INSTANTIATE_TEST_SUITE_P(
    Sizes, UpdaterBoundTest,
    ::testing::Values(BoundCase{"AtTheBoundAnnounced", kSignatureBound, true, true},
                      BoundCase{"AtTheBoundUnannounced", kSignatureBound, false, true},
                      BoundCase{"PastTheBoundAnnounced", kSignatureBound + 1, true, false},
                      BoundCase{"PastTheBoundUnannounced", kSignatureBound + 1, false, false},
                      BoundCase{"Empty", 0, true, true}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.what); });

TEST_F(UpdaterTest, AnAnnouncedSizePastTheBoundFailsBeforeTheBodyIsTaken) {
    // A body without end that claims half a gigabyte: refused on its headers.
    server.route("/quorvex.exe",
                 HttpTestServer::Response::endlessOf(QByteArray(1024, 'h'), qint64{512} * 1024 * 1024));
    updater->Download(server.url("/quorvex.exe"), kProgramFileBound);
    ASSERT_TRUE(waitForFinished(1));
    const Event finished = of(Event::Kind::Finished).at(0);
    EXPECT_NE(finished.record.Status, DownloadComplete);
    EXPECT_TRUE(of(Event::Kind::Progress).empty());
}

TEST(DownloadBoundsTest, AreTheVersionTextSignatureAndProgramFileSizes) {
    EXPECT_EQ(kVersionTextBound, 65536);
    EXPECT_EQ(kSignatureBound, 4096);
    EXPECT_EQ(kProgramFileBound, 268435456);
}

TEST(DownloadPercentTest, IsReceivedOverTotalTimesHundredAndZeroWithoutATotal) {
    struct Case {
        qint32 received, total;
        float percent;
    };
    // 50 of 200 gives 25, 1 of 3 gives about 33.33, and 300 of 200 gives 150 with no cap; a total
    // of 0 or -1 gives 0.
    for (const Case& c : {Case{50, 200, 25.0F}, Case{1, 3, static_cast<float>(1.0 / 3.0 * 100.0)},
                          Case{300, 200, 150.0F}, Case{0, 0, 0.0F}, Case{10, -1, 0.0F}, Case{0, 10, 0.0F}}) {
        EXPECT_EQ(downloadPercent(c.received, c.total), c.percent) << c.received << " of " << c.total;
    }
}

TEST(CtlDownloadTest, IsTheSameControl) {
    // ctlDownload is only another name for Updater, checked at compile time.
    static_assert(std::is_same_v<ctlDownload, Updater>);
    ctlDownload control;
    EXPECT_TRUE(control.CurrentDownloads().isEmpty());
}

} // namespace
} // namespace qv
