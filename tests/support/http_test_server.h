#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests. Each path gets a scripted
// answer: any status, a body with or without a Content-Length (or with a wrong
// one), sent at once or in timed pieces, stalled after some bytes, or without
// end. It answers from a thread of its own, as fast as each connection takes
// the bytes, as a server elsewhere would, whatever the test's thread is doing:
// a transfer runs at the machine's speed, not at the pace the test lets its
// events run. Paths without a route answer 404.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThread>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace qv::test {

// How long a test lets an update that fetches a whole program from this server
// take at most: a ceiling, not a timing, for a sanitized build of tens of MiB
// fetched, checked, written and started on a machine busy twice over.
inline constexpr int kProgramRoundTripCeilingMs = 240000;

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        // Whether a Content-Length header goes out; without one the end of the
        // body is the end of the connection.
        bool sendContentLength = true;
        // The length announced, when it should differ from the body's size.
        std::optional<qint64> announcedLength;
        QList<QPair<QByteArray, QByteArray>> headers;
        // > 0: the body goes out in pieces of this size, `pieceDelay` apart.
        int pieceSize = 0;
        std::chrono::milliseconds pieceDelay{0};
        // >= 0: after this many body bytes the server falls silent and keeps
        // the connection open.
        qint64 stallAfter = -1;
        // The body goes out again and again without end, as fast as the
        // connection takes it.
        bool endless = false;
        // The body goes out in chunks (Transfer-Encoding: chunked), one per
        // repetition of an endless body.
        bool chunked = false;

        static Response withStatus(int status, const QByteArray& body) {
            Response response;
            response.status = status;
            response.body = body;
            return response;
        }
        static Response ok(const QByteArray& body) { return withStatus(200, body); }
        static Response notFound() { return withStatus(404, "not found"); }
        // An answer that never ends, announcing no size unless told one.
        static Response endlessOf(const QByteArray& piece, std::optional<qint64> announced = std::nullopt) {
            Response response = ok(piece);
            response.endless = true;
            response.sendContentLength = announced.has_value();
            response.announcedLength = announced;
            return response;
        }
        // An answer that never ends, in chunks of the piece.
        static Response endlessChunksOf(const QByteArray& piece) {
            Response response = endlessOf(piece);
            response.chunked = true;
            return response;
        }
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    // Runs on the server's thread.
    using Handler = std::function<Response(const Request&)>;

    HttpTestServer();
    ~HttpTestServer() override;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path ("/info.txt").
    QString url(const QString& path) const;

    void route(const QString& path, const Response& response);
    void route(const QString& path, Handler handler);

    // Every request received, in order of arrival.
    QList<Request> requests() const;
    int requestCount(const QString& path) const;
    // Connections the server holds open right now.
    int openConnections() const;

private:
    class Connection;
    class Listener;
    // Records the request and gives the answer its route scripts.
    Response answer(const Request& request);
    void stop();

    mutable std::mutex mutex_;
    std::map<QByteArray, Handler> routes_;
    QList<Request> requests_;
    QThread thread_;
    Listener* listener_;
    quint16 port_ = 0;
};

} // namespace qv::test
