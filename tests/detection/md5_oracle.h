#pragma once
// Expected digests computed with OpenSSL's MD5, independently of the code under test.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

// RFC 1321 digest, upper-case hex.
std::string rfcDigest(std::span<const std::uint8_t> bytes);

// The compression function run over `bytes` followed by `bitLength` as eight
// little-endian bytes, with no 0x80 byte and no zero padding; `bytes` must be 8
// short of a whole number of blocks.
std::string unpaddedDigest(std::span<const std::uint8_t> bytes, std::uint32_t bitLength);

// What the scanner's digest gives for a file of these bytes, by the rule for its length.
std::string expectedFileDigest(std::span<const std::uint8_t> file);

// What the digest of a text gives for these bytes (a text's last whole block is digested).
std::string expectedTextDigest(std::span<const std::uint8_t> text);

// Deterministic bytes that differ from one position to the next.
Bytes patternBytes(std::size_t count, std::uint32_t seed = 1);

} // namespace qv::test
