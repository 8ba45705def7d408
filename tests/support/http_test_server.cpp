/*
 * Runs the scripted HTTP server: a Listener on its own thread accepts sockets, and each gets a
 * Connection that parses the request head, asks the server's routes for an answer and streams it
 * out. Routes and the request log are shared by the test's thread and the server's thread under
 * one mutex, while sockets are only touched on the server's thread through blocking queued calls.
 */
#include "tests/support/http_test_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qv::test {

namespace {

// A status outside these five still gets a well-formed status line, with the reason "Status".
QByteArray reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// How much of an answer waits in a connection's buffer at most: enough to keep
// the connection busy, little enough that an answer without end costs next to
// no memory.
constexpr qint64 kQueuedBytes = 256 * 1024;
constexpr qint64 kNoEnd = std::numeric_limits<qint64>::max();

} // namespace

// One client connection, on the server's thread: reads the request head, then
// writes the scripted answer as the connection takes it.
class HttpTestServer::Connection : public QObject {
public:
    // Parented to its socket, so it goes when the socket's deleteLater runs after a disconnect.
    Connection(HttpTestServer& server, QTcpSocket* socket)
        : QObject(socket), server_(server), socket_(socket) {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::fill);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(&pieces_, &QTimer::timeout, this, &Connection::allowPiece);
    }

private:
    // Bytes gather until the blank line ends the head; answering_ makes any later bytes, such as a
    // body or a second request, be ignored.
    void read() {
        head_ += socket_->readAll();
        const qsizetype end = head_.indexOf("\r\n\r\n");
        if (end < 0 || answering_) {
            return;
        }
        answering_ = true;
        Request request;
        // Splitting on '\n' leaves a trailing '\r', which trimmed() removes; a header line with no
        // colon, or one at its start, is dropped.
        const QList<QByteArray> lines = head_.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
            }
        }
        respond(server_.answer(request));
    }

    void respond(const Response& response) {
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonOf(response.status) + "\r\n";
        if (response.chunked) {
            head += "Transfer-Encoding: chunked\r\n";
        } else if (response.sendContentLength) {
            head += "Content-Length: " +
                    QByteArray::number(response.announcedLength.value_or(response.body.size())) + "\r\n";
        }
        for (const auto& [name, value] : response.headers) {
            head += name + ": " + value + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        socket_->write(head);

        // An answer without end sends its body again and again, each time as
        // one chunk where it is chunked.
        body_ = response.endless && response.chunked
                    ? QByteArray::number(response.body.size(), 16) + "\r\n" + response.body + "\r\n"
                    : response.body;
        // An endless answer with an empty body is treated as an empty answer, so fill closes at
        // once and never takes a modulo by zero.
        end_ = response.endless && !body_.isEmpty() ? kNoEnd : qint64(body_.size());
        // Example: stallAfter 100 on a 1000-byte body gives limit_ 100; sent_ stops at 100, never
        // equals end_, and the connection stays open and silent.
        limit_ = response.stallAfter >= 0 ? std::min(response.stallAfter, end_) : end_;
        if (response.pieceSize > 0) {
            pieceSize_ = response.pieceSize;
            pieces_.start(static_cast<int>(response.pieceDelay.count()));
            allowPiece();
        } else {
            allowed_ = limit_;
            fill();
        }
    }

    void allowPiece() {
        // With pieceSize 300 and limit_ 1000, allowed_ goes 300, 600, 900, 1000, and the timer
        // stops there.
        allowed_ = std::min(limit_, allowed_ + pieceSize_);
        if (allowed_ == limit_) {
            pieces_.stop();
        }
        fill();
    }

    // Keeps the connection's buffer topped up with what the answer lets out so
    // far, and ends the answer once all of its body went out; a stalled answer
    // keeps the connection open.
    void fill() {
        // Also reached from bytesWritten and the timer, so it does nothing before an answer is
        // set, once closing began, or when the socket is gone.
        if (!answering_ || closing_ || socket_->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        // At most kQueuedBytes waits in the socket, so an endless answer holds constant memory;
        // sent_ modulo the body's size walks round the body. Example: a 4-byte body with sent_ 6
        // gives at 2, and the write stops at the body's end after 2 bytes.
        while (sent_ < allowed_ && socket_->bytesToWrite() < kQueuedBytes) {
            const qint64 at = sent_ % body_.size();
            const qint64 now = std::min({qint64(body_.size()) - at, allowed_ - sent_, kQueuedBytes});
            socket_->write(body_.constData() + at, now);
            sent_ += now;
        }
        // For an endless answer end_ is kNoEnd and for a stalled one sent_ stops below end_, so
        // only a finished answer closes here.
        if (sent_ == end_) {
            closing_ = true;
            socket_->disconnectFromHost();
        }
    }

    HttpTestServer& server_;
    QTcpSocket* socket_;
    QByteArray head_;
    bool answering_ = false;
    bool closing_ = false;
    QByteArray body_;
    qint64 end_ = 0;
    qint64 limit_ = 0;
    qint64 allowed_ = 0;
    qint64 pieceSize_ = 0;
    qint64 sent_ = 0;
    QTimer pieces_;
};

// The server's socket and its connections, on the server's thread.
class HttpTestServer::Listener : public QObject {
public:
    explicit Listener(HttpTestServer& server) : server_(server) {
        connect(&tcp_, &QTcpServer::newConnection, this, &Listener::accept);
    }

    bool listen() { return tcp_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return tcp_.serverPort(); }

    // Accepted sockets are children of the QTcpServer, and a disconnected one lingers until its
    // deleteLater runs, hence the state check.
    int openConnections() const {
        int open = 0;
        for (const QTcpSocket* socket : tcp_.findChildren<QTcpSocket*>()) {
            open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        }
        return open;
    }

    // abort drops each connection at once, discarding queued bytes, so no endless answer keeps the
    // thread busy.
    void close() {
        tcp_.close();
        for (QTcpSocket* socket : tcp_.findChildren<QTcpSocket*>()) {
            socket->abort();
        }
    }

private:
    void accept() {
        while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
            new Connection(server_, socket);
        }
    }

    HttpTestServer& server_;
    QTcpServer tcp_{this};
};

QByteArray HttpTestServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// The listener is moved before the thread starts; listening runs on that thread while this one
// waits for port_. On failure stop() ends the thread before the throw, since no destructor runs
// for a constructor that throws.
HttpTestServer::HttpTestServer() : listener_(new Listener(*this)) {
    listener_->moveToThread(&thread_);
    thread_.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        listener_,
        [&] {
            listening = listener_->listen();
            port_ = listener_->port();
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        stop();
        throw std::runtime_error("the test HTTP server cannot listen on 127.0.0.1");
    }
}

HttpTestServer::~HttpTestServer() {
    stop();
}

// The listener and its connections go with the thread they live on.
void HttpTestServer::stop() {
    QMetaObject::invokeMethod(
        listener_, [this] { listener_->close(); }, Qt::BlockingQueuedConnection);
    listener_->deleteLater();
    thread_.quit();
    thread_.wait();
}

QString HttpTestServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void HttpTestServer::route(const QString& path, const Response& response) {
    route(path, [response](const Request&) { return response; });
}

void HttpTestServer::route(const QString& path, Handler handler) {
    // Replaces any earlier route of the path; keys are UTF-8 bytes matched against the raw request
    // path, so a query string misses its route.
    const std::lock_guard lock(mutex_);
    routes_[path.toUtf8()] = std::move(handler);
}

QList<HttpTestServer::Request> HttpTestServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

int HttpTestServer::requestCount(const QString& path) const {
    const QByteArray wanted = path.toUtf8();
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(requests_.cbegin(), requests_.cend(),
                                          [&](const Request& r) { return r.path == wanted; }));
}

// Sockets are read on the thread they live on, with the caller waiting.
int HttpTestServer::openConnections() const {
    int open = 0;
    QMetaObject::invokeMethod(
        listener_, [&] { open = listener_->openConnections(); }, Qt::BlockingQueuedConnection);
    return open;
}

// The handler is copied out and run without the mutex held, so it may call route or requests
// itself; an unrouted request is still logged before its 404.
HttpTestServer::Response HttpTestServer::answer(const Request& request) {
    Handler handler;
    {
        const std::lock_guard lock(mutex_);
        requests_.append(request);
        const auto found = routes_.find(request.path);
        if (found == routes_.end()) {
            return Response::notFound();
        }
        handler = found->second;
    }
    return handler(request);
}

} // namespace qv::test
