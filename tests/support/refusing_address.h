#pragma once
// An address on 127.0.0.1 where every connection is refused, by construction:
// its port stays bound for the object's life and is never listened on, so no
// other socket (of this test or of one run beside it) can take it meanwhile, as
// it could take a port found free by listening on it and closing it again.
#include <QString>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::test {

class RefusingAddress {
public:
    RefusingAddress() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // No SO_REUSEADDR: nothing else may bind the port while it is held.
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (socket_ >= 0) {
                ::close(socket_);
            }
            throw std::runtime_error("no port on 127.0.0.1 can be held");
        }
        port_ = ntohs(address.sin_port);
    }
    RefusingAddress(const RefusingAddress&) = delete;
    RefusingAddress& operator=(const RefusingAddress&) = delete;
    ~RefusingAddress() { ::close(socket_); }

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }

private:
    int socket_;
    quint16 port_ = 0;
};

} // namespace qv::test
