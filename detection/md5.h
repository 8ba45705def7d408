#pragma once
// The digest by which files are looked up in the signature table. It is RFC 1321
// MD5 for most lengths; for a few families of file lengths it keeps the value the
// signature keys were made with (see DigestFileToHexStr and MD5Final).
#include "detection/md5_block.h"
#include "platform/system/files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Tells the user about a failure; the programs connect their message box.
using Notifier = std::function<void(const std::string& message)>;

class MD5 {
public:
    // Shown when a file has no digest.
    static constexpr std::string_view kFileErrorMessage = "archivo error";
    // A byte counter from here on would overflow the signed 32-bit bit length.
    static constexpr std::int32_t kLengthLimit = std::int32_t{1} << 28;
    // Files are read in chunks of this size, straight into the digest's own buffer: a file the
    // scan digests takes one read. They are digested 64 bytes at a time.
    static constexpr std::size_t kReadChunkSize = 256 * 1024;

    // A new instance holds zeros until MD5Init; failures of a file digest go nowhere.
    MD5() = default;
    explicit MD5(Notifier notifyError);

    // A register as decimal text, its 32 bits read as a signed number.
    std::string RegisterA() const;
    std::string RegisterB() const;
    std::string RegisterC() const;
    std::string RegisterD() const;

    // Digest of a file named by a Windows path, as 32 upper-case hex digits; "" after
    // the "archivo error" notice when the file cannot be read or is too long.
    std::string DigestFileToHexStr(std::string_view fileName);
    // The same for a file opened already, read to its end and left open; empty reader: the file could not
    // be opened.
    std::string DigestFileToHexStr(std::optional<sys::FileReader>& reader);
    // Digest of a text, one byte per character in the Windows ANSI code page (a
    // character that code page cannot hold counts as "?", as Windows has it).
    std::string DigestStrToHexStr(std::string_view sourceString);
    // The registers A to D, each least significant byte first, in upper-case hex.
    std::string GetValues() const;

    void MD5Init();
    // Throws std::overflow_error once the byte counter reaches kLengthLimit.
    void MD5Final();
    // Takes inputBuffer[0 .. inputLen-1] into the digest; nothing when inputLen <= 0.
    // Throws std::out_of_range when the buffer is shorter than inputLen and
    // std::overflow_error when the byte counter would pass the signed 32-bit range.
    void MD5Update(std::int32_t inputLen, std::span<const std::uint8_t> inputBuffer);
    // Rotates value left by bits modulo 32 (the remainder keeps the sign of bits; a
    // remainder of zero or below rotates nothing); both arguments take the new values.
    static std::uint32_t LongLeftRotate(std::uint32_t& value, std::int32_t& bits);

private:
    std::string fail();

    md5_block::State registers_{};
    std::int32_t byteCount_ = 0;
    std::array<std::uint8_t, md5_block::kBlockSize> block_{};
    Notifier notifyError_;
    // The read buffer, made at the first file digest and kept for the next ones.
    std::vector<std::uint8_t> chunk_;
};

} // namespace qv
