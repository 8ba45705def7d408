/*
 * Computes MD5 digests of strings and files, in the form the signature keys use, and gives them as
 * 32 upper-case hex digits or as four signed decimal registers. A digest runs MD5Init, then
 * MD5Update or the block-wise file read, then MD5Final, then GetValues. block_ holds the bytes not
 * yet transformed and byteCount_ the bytes taken in, and the two must agree modulo 64 when
 * MD5Final runs. File failures go to the optional notifier and yield an empty string.
 */
#include "detection/md5.h"

#include "platform/system/ansi.h"
#include "platform/system/files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace qv {
namespace {

// MD5's standard starting registers, which MD5Init restores before every digest.
constexpr md5_block::State kInitialRegisters = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
// The bit length is written into the last 8 bytes of the final 64-byte block.
constexpr std::size_t kLengthOffset = 56;
// Signed, so file offsets can be computed in int64 without mixing signed and unsigned values.
constexpr auto kBlockBytes = static_cast<std::int64_t>(md5_block::kBlockSize);

std::string registerAsDecimal(std::uint32_t value) {
    // The register is read as signed 32-bit: 0xEFCDAB89 prints as -271733879.
    return std::to_string(static_cast<std::int32_t>(value));
}

// Fills `size` bytes unless the file ends or fails first.
bool readFully(sys::FileReader& reader, std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const std::size_t got = reader.read(into, size);
        // A zero read means end of file or failure; short reads simply loop.
        if (got == 0) {
            return false;
        }
        into += got;
        size -= got;
    }
    return true;
}

} // namespace

MD5::MD5(Notifier notifyError) : notifyError_(std::move(notifyError)) {}

std::string MD5::RegisterA() const {
    return registerAsDecimal(registers_[0]);
}
std::string MD5::RegisterB() const {
    return registerAsDecimal(registers_[1]);
}
std::string MD5::RegisterC() const {
    return registerAsDecimal(registers_[2]);
}
std::string MD5::RegisterD() const {
    return registerAsDecimal(registers_[3]);
}

std::string MD5::GetValues() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(32);
    for (const std::uint32_t value : registers_) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Each register gives its bytes low byte first: 0x67452301 becomes "01234567".
            const unsigned byte = (value >> shift) & 0xFFu;
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 0xFu];
        }
    }
    return hex;
}

void MD5::MD5Init() {
    byteCount_ = 0;
    registers_ = kInitialRegisters;
}

void MD5::MD5Update(std::int32_t inputLen, std::span<const std::uint8_t> inputBuffer) {
    if (inputLen <= 0) {
        return;
    }
    const auto length = static_cast<std::size_t>(inputLen);
    if (inputBuffer.size() < length) {
        throw std::out_of_range("MD5Update: the buffer is shorter than the length given");
    }
    if (inputLen > std::numeric_limits<std::int32_t>::max() - byteCount_) {
        throw std::overflow_error("MD5Update: byte counter overflow");
    }
    // `waiting` is how many bytes block_ already holds. Example: 10 waiting plus 100 new bytes: 54
    // of them complete block_, which is transformed, no whole block is left, and the last 46 go to
    // block_'s start; byteCount_ becomes 110, and 110 % 64 = 46.
    std::size_t waiting = static_cast<std::size_t>(byteCount_) % md5_block::kBlockSize;
    byteCount_ += inputLen;

    const std::uint8_t* input = inputBuffer.data();
    std::size_t taken = 0;
    if (waiting + length >= md5_block::kBlockSize) {
        taken = md5_block::kBlockSize - waiting;
        std::memcpy(block_.data() + waiting, input, taken);
        md5_block::transform(registers_, block_.data(), 1);
        const std::size_t wholeBlocks = (length - taken) / md5_block::kBlockSize;
        md5_block::transform(registers_, input + taken, wholeBlocks);
        taken += wholeBlocks * md5_block::kBlockSize;
        waiting = 0;
    }
    std::memcpy(block_.data() + waiting, input + taken, length - taken);
}

void MD5::MD5Final() {
    if (byteCount_ >= kLengthLimit) {
        throw std::overflow_error("MD5Final: the bit length does not fit 32 bits");
    }
    const auto bitLength = static_cast<std::uint32_t>(byteCount_ * 8);
    const std::size_t waiting = static_cast<std::size_t>(byteCount_) % md5_block::kBlockSize;

    if (waiting < kLengthOffset) {
        // After the 0x80 marker, zeros run up to the length field.
        block_[waiting] = 0x80;
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(waiting) + 1, block_.begin() + kLengthOffset,
                  std::uint8_t{0});
    } else if (waiting > kLengthOffset && byteCount_ < static_cast<std::int32_t>(md5_block::kBlockSize)) {
        block_[waiting] = 0x80;
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(waiting) + 1, block_.end(), std::uint8_t{0});
        md5_block::transform(registers_, block_.data(), 1);
        std::fill(block_.begin(), block_.begin() + kLengthOffset, std::uint8_t{0});
    }
    // With 56 bytes waiting, or 57 to 63 after the first block, the signature keys
    // were made without padding: the length simply takes the block's last 8 bytes.
    for (std::size_t i = 0; i < 8; ++i) {
        // The low four bytes carry the bit length, low byte first, and the high four are zero.
        // Example: a 3-byte input puts 24 in byte 56.
        block_[kLengthOffset + i] = i < 4 ? static_cast<std::uint8_t>(bitLength >> (8 * i)) : 0;
    }
    md5_block::transform(registers_, block_.data(), 1);
}

std::uint32_t MD5::LongLeftRotate(std::uint32_t& value, std::int32_t& bits) {
    // Both arguments are changed in place. C++ % keeps the sign, so 33 becomes 1, while any
    // negative count leaves the value unrotated.
    bits %= 32;
    if (bits > 0) {
        value = std::rotl(value, bits);
    }
    return value;
}

std::string MD5::DigestStrToHexStr(std::string_view sourceString) {
    MD5Init();
    // The text is converted to ANSI first, so the digest covers those bytes, not the UTF-8 ones.
    const std::string bytes = sys::toAnsi(sourceString);
    const auto length = static_cast<std::int32_t>(bytes.size());
    MD5Update(length, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    MD5Final();
    return GetValues();
}

std::string MD5::DigestFileToHexStr(std::string_view fileName) {
    // A file that cannot be opened leaves the optional empty, which the overload reports as a
    // failure.
    std::optional<sys::FileReader> reader = sys::FileReader::open(fileName);
    return DigestFileToHexStr(reader);
}

std::string MD5::DigestFileToHexStr(std::optional<sys::FileReader>& reader) {
    // The registers are reset first, so a failure leaves them at their starting values.
    MD5Init();
    if (!reader) {
        return fail();
    }
    const std::int64_t length = reader->length();
    if (length < 0 || length >= kLengthLimit) {
        return fail();
    }

    // Every block goes through the transform except the one that reaches the end
    // of the file: that one stays in the block buffer for MD5Final, which is where
    // the lengths that are a multiple of 64 lose their last block.
    const std::int64_t lastBlockStart = length == 0 ? 0 : (length - 1) / kBlockBytes * kBlockBytes;
    // chunk_ is kept between calls, so each file reuses the same buffer.
    chunk_.resize(kReadChunkSize);
    std::uint8_t* const chunk = chunk_.data();
    for (std::int64_t position = 0; position < length;) {
        const auto size = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(kReadChunkSize), length - position));
        if (!readFully(*reader, chunk, size)) {
            return fail();
        }
        const std::int64_t transformEnd =
            std::min(position + static_cast<std::int64_t>(size), lastBlockStart);
        if (transformEnd > position) {
            const auto blocks = static_cast<std::size_t>(transformEnd - position) / md5_block::kBlockSize;
            md5_block::transform(registers_, chunk, blocks);
            byteCount_ += static_cast<std::int32_t>(blocks * md5_block::kBlockSize);
        }
        if (position + static_cast<std::int64_t>(size) > lastBlockStart) {
            // The chunk that reaches past lastBlockStart copies its tail, from the last block's
            // start on, into block_.
            const auto offset = static_cast<std::size_t>(lastBlockStart - position);
            std::memcpy(block_.data(), chunk + offset, size - offset);
        }
        position += static_cast<std::int64_t>(size);
    }
    // The loop counted only transformed blocks; this adds the bytes waiting in block_. Example: a
    // 130-byte file has lastBlockStart 128, so 128 bytes are counted in the loop, plus 130 % 64 =
    // 2, giving 130.
    byteCount_ += static_cast<std::int32_t>(length % kBlockBytes);

    MD5Final();
    return GetValues();
}

std::string MD5::fail() {
    if (notifyError_) {
        // The notifier is optional; the caller gets an empty string either way.
        notifyError_(std::string(kFileErrorMessage));
    }
    return {};
}

} // namespace qv
