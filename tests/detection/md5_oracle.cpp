/*
 * Computes the digests the scanner's MD5 is expected to give, using OpenSSL as a reference
 * independent of the code under test. rfcDigest is the standard digest. unpaddedDigest gives
 * OpenSSL only the bytes and a little-endian bit length, then reads the chaining registers
 * straight out of its context, so no padding is added. digestByLength picks between the two by the
 * length modulo 64, and expectedFileDigest first drops the last block of files that are whole
 * blocks. The define silences OpenSSL's deprecation of MD5_Init and MD5_Update.
 */
#define OPENSSL_SUPPRESS_DEPRECATED
#include "tests/detection/md5_oracle.h"

#include <openssl/md5.h>
#include <stdexcept>

namespace qv::test {
namespace {

std::string hexOf(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xF];
    }
    return hex;
}

// Lengths whose last 57 to 63 bytes lie past the first block lose their tail.
std::string digestByLength(std::span<const std::uint8_t> bytes, std::size_t counted) {
    const std::size_t rest = counted % 64;
    if (rest == 56) {
        return unpaddedDigest(bytes.first(counted), static_cast<std::uint32_t>(counted * 8));
    }
    // For example, at 127 bytes rest is 63, so the first 120 bytes are digested with the bit
    // length of all 127 bytes, which is 1016; below 64 bytes, lengths 57 to 63 fall through to
    // rfcDigest.
    if (rest > 56 && counted >= 64) {
        return unpaddedDigest(bytes.first(counted - rest + 56), static_cast<std::uint32_t>(counted * 8));
    }
    return rfcDigest(bytes.first(counted));
}

} // namespace

std::string rfcDigest(std::span<const std::uint8_t> bytes) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(bytes.data(), bytes.size(), digest);
    return hexOf(digest, sizeof digest);
}

std::string unpaddedDigest(std::span<const std::uint8_t> bytes, std::uint32_t bitLength) {
    if ((bytes.size() + 8) % 64 != 0) {
        throw std::invalid_argument("unpaddedDigest: not 8 short of a block");
    }
    MD5_CTX context;
    MD5_Init(&context);
    MD5_Update(&context, bytes.data(), bytes.size());
    std::uint8_t length[8] = {};
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
    }
    MD5_Update(&context, length, sizeof length);
    std::uint8_t registers[16];
    // Each word is written least significant byte first, so right after MD5_Init a value of A =
    // 0x67452301 would read as 01234567.
    const MD5_LONG words[4] = {context.A, context.B, context.C, context.D};
    for (int i = 0; i < 16; ++i) {
        registers[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    return hexOf(registers, sizeof registers);
}

std::string expectedFileDigest(std::span<const std::uint8_t> file) {
    // The block that reaches the end of the file is never transformed on its own,
    // so a file of whole blocks is digested without its last one.
    if (!file.empty() && file.size() % 64 == 0) {
        // For example, a 64-byte file digests nothing and gives the empty digest.
        return rfcDigest(file.first(file.size() - 64));
    }
    return digestByLength(file, file.size());
}

std::string expectedTextDigest(std::span<const std::uint8_t> text) {
    return digestByLength(text, text.size());
}

Bytes patternBytes(std::size_t count, std::uint32_t seed) {
    Bytes bytes(count);
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

} // namespace qv::test
