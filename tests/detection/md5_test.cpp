/*
 * Checks the scanner's MD5 class against the oracle and against fixed known digests. File tests
 * write bytes onto a temporary T: drive and read them back through Windows paths, covering the
 * length rules, path spelling, failure notices and the length limit. Other tests cover the
 * register accessors, LongLeftRotate, text digests, and MD5Init, MD5Update and MD5Final called
 * directly. RecordingMD5 keeps each notice the instance sends, so a test can assert that a failure
 * gave exactly one.
 */
#include "detection/md5.h"
#include "tests/detection/md5_oracle.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// The digest of no bytes; a file of exactly one block also gives it, since that block is dropped.
constexpr const char* kEmptyDigest = "D41D8CD98F00B204E9800998ECF8427E";

// A digest instance whose failure notices are kept for the test to read.
struct RecordingMD5 {
    std::vector<std::string> notices;
    // Declared after notices, so the vector the callback appends to is built before md5.
    MD5 md5{[this](const std::string& message) { notices.push_back(message); }};
};

class FileDigestTest : public ::testing::Test {
protected:
    // Writes the bytes as T:\<name> and returns its Windows path.
    std::string writeFile(const std::string& name, const test::Bytes& bytes) {
        drive_.write(QString::fromStdString(name), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<qsizetype>(bytes.size())));
        return "T:\\" + name;
    }

    test::TempDrive drive_{'T', 2};
    RecordingMD5 digest_;
};

class DigestByLengthTest : public FileDigestTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DigestByLengthTest, MatchesTheRuleForItsLength) {
    const test::Bytes bytes = test::patternBytes(GetParam());
    const std::string path = writeFile("sample.bin", bytes);
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(path), test::expectedFileDigest(bytes));
    EXPECT_TRUE(digest_.notices.empty());
}

// Lengths straddle the rule's boundaries, for example 120 is 56 mod 64, 121 is 57, 192 is three
// whole blocks and 174079 is 63; others sit at and around multiples of 16384.
INSTANTIATE_TEST_SUITE_P(Lengths, DigestByLengthTest,
                         ::testing::Values(0, 1, 2, 55, 56, 57, 63, 64, 65, 119, 120, 121, 127, 128, 129, 184,
                                           185, 191, 192, 1000, 4096, 16383, 16384, 16385, 16384 + 56,
                                           16384 + 121, 3 * 16384 + 60, 65536, 100000, 174079));

TEST_F(FileDigestTest, KnownValuesOfTheLengthRules) {
    // Values that do not depend on the oracle: the empty digest for one whole
    // block, and the RFC 1321 test suite's "abc".
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(writeFile("empty.bin", {})), kEmptyDigest);
    // 64 bytes is one whole block, which is dropped, so the empty digest is expected whatever the
    // bytes are.
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(writeFile("block.bin", test::patternBytes(64, 7))),
              kEmptyDigest);
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(writeFile("abc.bin", {'a', 'b', 'c'})),
              "900150983CD24FB0D6963F7D28E17F72");

    // At 128 bytes the second whole block is dropped and the first is digested by the standard
    // rule.
    const test::Bytes twoBlocks = test::patternBytes(128, 3);
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(writeFile("two.bin", twoBlocks)),
              test::rfcDigest(std::span(twoBlocks).first(64)));
}

TEST_F(FileDigestTest, FilesOf56And120BytesGetNoEndMarker) {
    for (const std::size_t length : {56u, 120u}) {
        const test::Bytes bytes = test::patternBytes(length, 5);
        const std::string digest = digest_.md5.DigestFileToHexStr(writeFile("x.bin", bytes));
        // Both lengths are 56 mod 64, so no 0x80 byte or zero padding comes between the data and
        // its bit length.
        EXPECT_EQ(digest, test::unpaddedDigest(bytes, static_cast<std::uint32_t>(length * 8))) << length;
        EXPECT_NE(digest, test::rfcDigest(bytes)) << length;
    }
}

TEST_F(FileDigestTest, TheLastBytesOfA127ByteFileAreNotDigested) {
    test::Bytes first = test::patternBytes(127, 9);
    test::Bytes second = first;
    // Bytes 120 to 126 are the seven past the last 56-mod-64 point, and flipping them must not
    // change the digest.
    for (std::size_t i = 120; i < 127; ++i) {
        second[i] ^= 0xFF;
    }
    const std::string a = digest_.md5.DigestFileToHexStr(writeFile("a.bin", first));
    const std::string b = digest_.md5.DigestFileToHexStr(writeFile("b.bin", second));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, test::unpaddedDigest(std::span(first).first(120), 127 * 8));

    test::Bytes changedBefore = first;
    changedBefore[119] ^= 0xFF;
    EXPECT_NE(digest_.md5.DigestFileToHexStr(writeFile("c.bin", changedBefore)), a);
}

TEST_F(FileDigestTest, EicarTestFile) {
    const std::string eicar = R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)";
    // 68 bytes is 4 mod 64, so the standard rule applies; the assert guards the raw string's
    // length.
    ASSERT_EQ(eicar.size(), 68u);
    const std::string path = writeFile("eicar.com", test::Bytes(eicar.begin(), eicar.end()));
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(path), "44D88612FEA8A8F36DE82E1278ABB02F");
}

TEST_F(FileDigestTest, PathsAreWindowsTexts) {
    const test::Bytes bytes = test::patternBytes(300, 11);
    writeFile("Carpeta/Virus.EXE", bytes);
    const std::string expected = test::expectedFileDigest(bytes);
    // The same file, reached under its written form, with doubled separators and lower case, and
    // with upper case and a lower-case drive letter.
    for (const std::string path :
         {"T:\\Carpeta\\Virus.EXE", "T:\\\\carpeta\\\\virus.exe", "t:\\CARPETA\\VIRUS.exe"}) {
        EXPECT_EQ(digest_.md5.DigestFileToHexStr(path), expected) << path;
    }
    EXPECT_TRUE(digest_.notices.empty());
}

TEST_F(FileDigestTest, UnreadablePathsGiveNoDigestAndOneNotice) {
    drive_.makeFolder("folder");
    // A missing file, a missing folder, a folder, another drive letter, an empty path and a
    // control character in the name must each give an empty digest and exactly one notice.
    for (const std::string path :
         {"T:\\missing.exe", "T:\\nofolder\\x.exe", "T:\\folder", "Q:\\x.exe", "", "T:\\bad\x01name.exe"}) {
        digest_.notices.clear();
        EXPECT_EQ(digest_.md5.DigestFileToHexStr(path), "") << path;
        EXPECT_EQ(digest_.notices, std::vector<std::string>{"archivo error"}) << path;
    }
}

TEST_F(FileDigestTest, FilesFromTheLengthLimitOnAreNotDigested) {
    const auto host = drive_.hostPath("huge.bin");
    std::ofstream(host).close();
    // 2^28 bytes, which is 268435456, is the first length refused; resize_file reaches it without
    // the test writing the bytes itself.
    std::filesystem::resize_file(host, std::uintmax_t{1} << 28);
    EXPECT_EQ(digest_.md5.DigestFileToHexStr("T:\\huge.bin"), "");
    EXPECT_EQ(digest_.notices, std::vector<std::string>{"archivo error"});
}

TEST_F(FileDigestTest, AFailureLeavesTheInstanceUsable) {
    const test::Bytes bytes = test::patternBytes(70, 2);
    const std::string path = writeFile("ok.bin", bytes);
    EXPECT_EQ(digest_.md5.DigestFileToHexStr("T:\\missing.bin"), "");
    EXPECT_EQ(digest_.md5.DigestFileToHexStr(path), test::expectedFileDigest(bytes));
}

TEST_F(FileDigestTest, OneInstanceServesManyDigests) {
    const test::Bytes first = test::patternBytes(200, 21);
    const test::Bytes second = test::patternBytes(57, 22);
    const std::string a = writeFile("a.bin", first);
    const std::string b = writeFile("b.bin", second);
    const std::string firstOnShared = digest_.md5.DigestFileToHexStr(a);
    const std::string secondOnShared = digest_.md5.DigestFileToHexStr(b);
    // Fresh instances give the reference, so equality shows that the shared instance carries
    // nothing over from one digest to the next.
    EXPECT_EQ(firstOnShared, MD5().DigestFileToHexStr(a));
    EXPECT_EQ(secondOnShared, MD5().DigestFileToHexStr(b));
    EXPECT_EQ(digest_.md5.GetValues(), secondOnShared);
    EXPECT_NE(firstOnShared, secondOnShared);
}

TEST(MD5Test, WithoutANotifierAFailureIsQuiet) {
    EXPECT_EQ(MD5().DigestFileToHexStr("Q:\\none.exe"), "");
}

TEST(MD5Test, AFreshInstanceHoldsZeros) {
    const MD5 md5;
    EXPECT_EQ(md5.GetValues(), std::string(32, '0'));
    EXPECT_EQ(md5.RegisterA(), "0");
    EXPECT_EQ(md5.RegisterD(), "0");
}

TEST(MD5Test, RegistersAfterInitAreSignedDecimals) {
    MD5 md5;
    md5.MD5Init();
    // The standard initial words are shown as signed 32-bit decimals: 0xEFCDAB89 is 4023233417,
    // and subtracting 2^32 gives -271733879.
    EXPECT_EQ(md5.RegisterA(), "1732584193");
    EXPECT_EQ(md5.RegisterB(), "-271733879");
    EXPECT_EQ(md5.RegisterC(), "-1732584194");
    EXPECT_EQ(md5.RegisterD(), "271733878");
    // GetValues writes each word least significant byte first, so 0x67452301 becomes 01234567.
    EXPECT_EQ(md5.GetValues(), "0123456789ABCDEFFEDCBA9876543210");
}

struct RotateCase {
    std::uint32_t value;
    std::int32_t bits;
    std::uint32_t rotated;
    // The value the function leaves in its bits argument, which it takes by reference just like
    // value.
    std::int32_t bitsAfter;
};

std::ostream& operator<<(std::ostream& out, const RotateCase& c) {
    return out << std::hex << c.value << std::dec << " by " << c.bits;
}

class LongLeftRotateTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(LongLeftRotateTest, RotatesByTheSignedRemainder) {
    const RotateCase c = GetParam();
    std::uint32_t value = c.value;
    std::int32_t bits = c.bits;
    // bits is reduced with C++ %, which keeps its sign: 33 becomes 1 and turns 1 into 2, and 72
    // becomes 8. A negative remainder such as -35 to -3 leaves the value unchanged.
    EXPECT_EQ(MD5::LongLeftRotate(value, bits), c.rotated);
    EXPECT_EQ(value, c.rotated);
    EXPECT_EQ(bits, c.bitsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongLeftRotateTest,
    ::testing::Values(RotateCase{1, 33, 2, 1}, RotateCase{1, -3, 1, -3},
                      RotateCase{0x12345678, 4, 0x23456781, 4}, RotateCase{0x80000001, 1, 0x00000003, 1},
                      RotateCase{0x12345678, 0, 0x12345678, 0}, RotateCase{0x12345678, 32, 0x12345678, 0},
                      RotateCase{0x12345678, -35, 0x12345678, -3}, RotateCase{0xF0000000, 31, 0x78000000, 31},
                      RotateCase{0xF0000000, 64 + 8, 0x000000F0, 8}));

class TextDigestTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TextDigestTest, MatchesTheRuleForItsLength) {
    const test::Bytes ascii = [] {
        test::Bytes bytes = test::patternBytes(GetParam(), 4);
        for (auto& b : bytes) {
            // Maps each byte into '!' to 'z' (33 plus 0 to 89), so the text holds only printable
            // ASCII.
            b = static_cast<std::uint8_t>('!' + b % 90);
        }
        return bytes;
    }();
    EXPECT_EQ(MD5().DigestStrToHexStr(std::string(ascii.begin(), ascii.end())),
              test::expectedTextDigest(ascii));
}

// 64 and 128 are included because a text's last whole block is digested, unlike a file's.
INSTANTIATE_TEST_SUITE_P(Lengths, TextDigestTest,
                         ::testing::Values(0, 3, 55, 56, 57, 63, 64, 65, 120, 127, 128));

TEST(MD5Test, TextsAreDigestedInTheAnsiCodePage) {
    EXPECT_EQ(MD5().DigestStrToHexStr(""), kEmptyDigest);
    EXPECT_EQ(MD5().DigestStrToHexStr("message digest"), "F96B697D7CB7938D525A2F31AAF161D0");
    const test::Bytes ansi = {'a', 0xE9, 0x80, 'Z'};
    // UTF-8 é and € must be digested as the code page bytes 0xE9 and 0x80 that the expected bytes
    // hold.
    EXPECT_EQ(MD5().DigestStrToHexStr("a\xC3\xA9\xE2\x82\xAC"
                                      "Z"),
              test::rfcDigest(ansi));
}

TEST(MD5Test, UpdateInPiecesEqualsOneUpdate) {
    const test::Bytes bytes = test::patternBytes(1000, 8);
    MD5 whole;
    whole.MD5Init();
    whole.MD5Update(1000, bytes);
    whole.MD5Final();

    MD5 pieces;
    pieces.MD5Init();
    std::size_t at = 0;
    // The sizes total 1000 and cross block edges mid-piece, since 1 + 62 + 1 reaches exactly 64;
    // the zero-size piece must add nothing.
    for (const std::size_t size : {1u, 62u, 1u, 64u, 200u, 0u, 72u, 600u}) {
        pieces.MD5Update(static_cast<std::int32_t>(size), std::span(bytes).subspan(at, size));
        at += size;
    }
    ASSERT_EQ(at, bytes.size());
    pieces.MD5Final();
    EXPECT_EQ(pieces.GetValues(), whole.GetValues());
    // 1000 is 40 mod 64, so the final padding follows the standard rule.
    EXPECT_EQ(whole.GetValues(), test::rfcDigest(bytes));
}

TEST(MD5Test, UpdateTakesOnlyTheLengthGiven) {
    const test::Bytes bytes = test::patternBytes(100, 6);
    MD5 md5;
    md5.MD5Init();
    md5.MD5Update(10, bytes);
    // A negative length adds nothing, so only the first 10 bytes count.
    md5.MD5Update(-5, bytes);
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), test::rfcDigest(std::span(bytes).first(10)));
    EXPECT_THROW(md5.MD5Update(101, bytes), std::out_of_range);
}

TEST(MD5Test, FinalFailsFromTheLengthLimitOn) {
    const test::Bytes chunk(std::size_t{1} << 20);
    MD5 md5;
    md5.MD5Init();
    for (int i = 0; i < 255; ++i) {
        md5.MD5Update(static_cast<std::int32_t>(chunk.size()), chunk);
    }
    // 255 MiB plus 1 MiB less one byte is 2^28 − 1 bytes, one byte under the limit.
    md5.MD5Update(static_cast<std::int32_t>(chunk.size()) - 1, chunk);
    // A copy finishes the state that is below the limit, leaving md5 free to go on to exactly 2^28
    // bytes.
    MD5 justBelow = md5;
    EXPECT_NO_THROW(justBelow.MD5Final());
    md5.MD5Update(1, chunk);
    EXPECT_THROW(md5.MD5Final(), std::overflow_error);
}

} // namespace
} // namespace qv
