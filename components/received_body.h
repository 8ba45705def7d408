#pragma once
// The body of one download as it arrives, never more than its bound. It is kept
// in blocks of its own, each filled to the byte before the next is taken, so
// that growing it never copies what it already holds (a copy would hold the old
// and the new array at once) and a piece the transport hands over is let go as
// soon as it is taken.
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace qv {

class ReceivedBody {
public:
    explicit ReceivedBody(qint64 bound) : bound_(bound) {}

    // Adds a piece at the end. A piece that would take the body past its bound
    // is refused: the body lets go of everything and answers false.
    bool append(QByteArrayView piece);
    qint64 size() const { return size_; }
    // The whole body in one array; the body is empty afterwards. The blocks
    // are let go one by one as they are copied, so the body is never held
    // twice, not even while it is handed over.
    QByteArray take();
    void clear();

private:
    qint64 bound_;
    qint64 size_ = 0;
    std::vector<QByteArray> blocks_;
};

} // namespace qv
