#include "tests/support/http_test_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qv::test {

namespace {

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

// Sends a head and then a piece again and again, from a thread of its own and
// as fast as the connection takes it, as a server elsewhere would, whatever the
// test's event loop is doing; it ends when the client closes the connection.
class EndlessWriter {
public:
    EndlessWriter(int socket, QByteArray head, QByteArray piece)
        : socket_(::dup(socket)), head_(std::move(head)), piece_(std::move(piece)),
          thread_([this] { run(); }) {}
    EndlessWriter(const EndlessWriter&) = delete;
    EndlessWriter& operator=(const EndlessWriter&) = delete;
    ~EndlessWriter() {
        stop_ = true;
        thread_.join();
        ::close(socket_);
    }

private:
    void run() {
        if (!sendAll(head_) || piece_.isEmpty()) {
            return;
        }
        while (sendAll(piece_)) {
        }
    }

    // Whether all of the bytes went out before the connection ended.
    bool sendAll(const QByteArray& bytes) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            if (stop_) {
                return false;
            }
            const ssize_t now = ::send(socket_, bytes.constData() + sent, size_t(bytes.size() - sent),
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
            if (now >= 0) {
                sent += now;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                pollfd writable{socket_, POLLOUT, 0};
                ::poll(&writable, 1, 50);
            } else {
                return false;
            }
        }
        return true;
    }

    int socket_;
    QByteArray head_;
    QByteArray piece_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

// One client connection: reads the request head, then writes the scripted
// answer, at once or piece by piece.
class HttpTestServer::Connection : public QObject {
public:
    Connection(HttpTestServer& server, QTcpSocket* socket)
        : QObject(socket), server_(server), socket_(socket) {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(&pieces_, &QTimer::timeout, this, &Connection::writePiece);
    }

private:
    void read() {
        head_ += socket_->readAll();
        const qsizetype end = head_.indexOf("\r\n\r\n");
        if (end < 0 || answering_) {
            return;
        }
        answering_ = true;
        Request request;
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
        server_.requests_.append(request);
        respond(server_.answer(request));
    }

    void respond(const Response& response) {
        response_ = response;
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
        if (response.endless) {
            const QByteArray piece = response.chunked ? QByteArray::number(response.body.size(), 16) +
                                                            "\r\n" + response.body + "\r\n"
                                                      : response.body;
            endless_ = std::make_unique<EndlessWriter>(int(socket_->socketDescriptor()), head, piece);
            return;
        }
        socket_->write(head);
        if (response.pieceSize > 0) {
            pieces_.start(static_cast<int>(response.pieceDelay.count()));
            writePiece();
        } else {
            writeBody(response.body.size());
        }
    }

    void writePiece() { writeBody(response_.pieceSize); }

    // Writes up to `count` further body bytes; ends the answer when all went out.
    void writeBody(qint64 count) {
        const qint64 limit = response_.stallAfter >= 0
                                 ? std::min<qint64>(response_.stallAfter, response_.body.size())
                                 : response_.body.size();
        const qint64 now = std::min(count, limit - sent_);
        if (now > 0) {
            socket_->write(response_.body.constData() + sent_, now);
            sent_ += now;
        }
        if (sent_ < limit) {
            return;
        }
        pieces_.stop();
        if (limit == response_.body.size()) {
            socket_->disconnectFromHost();
        }
    }

    HttpTestServer& server_;
    QTcpSocket* socket_;
    QByteArray head_;
    bool answering_ = false;
    Response response_;
    qint64 sent_ = 0;
    QTimer pieces_;
    std::unique_ptr<EndlessWriter> endless_;
};

QByteArray HttpTestServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

HttpTestServer::HttpTestServer() {
    if (!server_.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the test HTTP server cannot listen on 127.0.0.1");
    }
    connect(&server_, &QTcpServer::newConnection, this, &HttpTestServer::accept);
}

HttpTestServer::~HttpTestServer() {
    server_.close();
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) {
        socket->abort();
    }
}

QString HttpTestServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void HttpTestServer::route(const QString& path, const Response& response) {
    route(path, [response](const Request&) { return response; });
}

void HttpTestServer::route(const QString& path, Handler handler) {
    routes_[path.toUtf8()] = std::move(handler);
}

int HttpTestServer::requestCount(const QString& path) const {
    const QByteArray wanted = path.toUtf8();
    return static_cast<int>(std::count_if(requests_.cbegin(), requests_.cend(),
                                          [&](const Request& r) { return r.path == wanted; }));
}

int HttpTestServer::openConnections() const {
    int open = 0;
    for (const QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) {
        open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    return open;
}

void HttpTestServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        new Connection(*this, socket);
    }
}

HttpTestServer::Response HttpTestServer::answer(const Request& request) const {
    const auto found = routes_.find(request.path);
    return found == routes_.end() ? Response::notFound() : found->second(request);
}

} // namespace qv::test
