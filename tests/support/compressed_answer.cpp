#include "tests/support/compressed_answer.h"

#include <stdexcept>
#include <zlib.h>

namespace qv::test {
namespace {

constexpr int kMebibyte = 1024 * 1024;

// The deflated form of a mebibyte of zeros, ended by a full flush: it refers to nothing before it, so the
// same bytes stand for every further mebibyte.
QByteArray deflatedMebibyte(const QByteArray& zeros) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot deflate");
    }
    QByteArray deflated(qsizetype(deflateBound(&stream, uLong(zeros.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    stream.avail_in = uInt(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = uInt(deflated.size());
    const int result = deflate(&stream, Z_FULL_FLUSH);
    deflated.resize(deflated.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    if (result != Z_OK || stream.avail_in != 0) {
        throw std::runtime_error("zlib cannot deflate");
    }
    return deflated;
}

QByteArray littleEndian32(uLong value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

} // namespace

HttpTestServer::Response compressedZeros(int mebibytes) {
    const QByteArray zeros(kMebibyte, '\0');
    const QByteArray piece = deflatedMebibyte(zeros);
    const uLong pieceCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(zeros.size()));
    // Header: deflate, no name or comment, no time, best compression, Unix.
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    gzip.reserve(gzip.size() + piece.size() * mebibytes + 10);
    uLong crc = crc32(0, nullptr, 0);
    for (int i = 0; i < mebibytes; ++i) {
        gzip += piece;
        crc = crc32_combine(crc, pieceCrc, kMebibyte);
    }
    // An empty last block, then the check value and the length (modulo 2^32) of what it inflates to.
    gzip += QByteArray("\x03\x00", 2);
    gzip += littleEndian32(crc);
    gzip += littleEndian32(uLong(qint64(mebibytes) * kMebibyte));

    HttpTestServer::Response answer = HttpTestServer::Response::ok(gzip);
    answer.sendContentLength = false;
    answer.headers = {{"Content-Encoding", "gzip"}};
    return answer;
}

} // namespace qv::test
