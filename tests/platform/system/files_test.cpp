#include "platform/system/files.h"

#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"
#include "platform/system/paths.h"
#include "platform/system/self.h"
#include "tests/platform/system/temp_drive.h"
#include "tests/support/huge_file.h"
#include "tests/support/memory_peak.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qv::sys {
namespace {

using qv::test::ScopedEnv;

namespace fs = std::filesystem;
using test::TempDrive;

TEST(FirstLineTest, LineEndsAtCrOrCrLfAndALoneLfStays) {
    TempDrive drive;
    const struct {
        const char* content;
        const char* line;
    } cases[] = {
        {"spanish\r\n", "spanish"},   {"spanish\r\nenglish\r\n", "spanish"},
        {"spanish\rrest", "spanish"}, {"spanish\nenglish\r\n", "spanish\nenglish"},
        {"spanish", "spanish"},       {"", ""},
        {"\r\nsecond", ""},           {"caf\xE9 \x80\r\n", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        drive.file("quorvex.ini", c.content);
        EXPECT_EQ(readFirstLine("E:\\\\QUORVEX.INI"), c.line);
    }
    drive.folder("folder");
    EXPECT_EQ(readFirstLine("E:\\folder"), std::nullopt);
    EXPECT_EQ(readFirstLine("E:\\missing.ini"), std::nullopt);
}

TEST(FirstLineTest, AFileLockedByAWriterCannotBeRead) {
    TempDrive drive;
    const auto file = drive.file("autorun.inf", "[autorun]\r\n");
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(readFirstLine("E:\\autorun.inf"), std::nullopt);
    ::flock(fd, LOCK_UN);
    EXPECT_EQ(readFirstLine("E:\\autorun.inf"), "[autorun]");
    ::close(fd);
}

// A device's text file of hundreds of megabytes costs the reader a line's bound at most, measured in a
// process of its own: a language file, estado.ini, update.ini and info.ini are all read this way.
struct HugeFirstLineCase {
    const char* name;
    std::string head;
    char filler;
    std::uint64_t fillerSize;
    std::string tail;
    std::string line;
};

void PrintTo(const HugeFirstLineCase& c, std::ostream* out) {
    *out << c.name;
}

class HugeFirstLineTest : public ::testing::TestWithParam<HugeFirstLineCase> {};

TEST_P(HugeFirstLineTest, KeepsAtMostAPathsLengthInLittleMemory) {
    if (qv::test::measuredInAFreshProcess(64 * qv::test::kMegabyte)) {
        return;
    }
    const HugeFirstLineCase& c = GetParam();
    TempDrive drive;
    qv::test::writeHugeFile(drive.root() / "quorvex.ini", c.head, c.filler, c.fillerSize, c.tail);
    const qv::test::MemoryPeakWatch memory;
    const std::optional<std::string> line = readFirstLine("E:\\quorvex.ini");
    memory.report();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), c.line.size());
    EXPECT_TRUE(*line == c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HugeFirstLineTest,
    ::testing::Values(HugeFirstLineCase{"zeros_without_a_line_end", "spanish", '\0',
                                        300 * qv::test::kMegabyte, "",
                                        "spanish" + std::string(kMaxLineLength - 7, '\0')},
                      HugeFirstLineCase{"letters_without_a_line_end", "", 'a', 100 * qv::test::kMegabyte, "",
                                        std::string(kMaxLineLength, 'a')},
                      HugeFirstLineCase{"a_short_line_before_the_zeros", "E:\\\r\n", '\0',
                                        300 * qv::test::kMegabyte, "\r\n", "E:\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of a file one after another, across the edges of the reader's buffer, each kept up to a
// Windows path's length; the rest of a longer line is skipped. A reader told to begin no line past a point
// reads a line begun before it whole, up to the bound, and then no further, whatever the file holds there.
TEST(ReadLineTest, LinesEndAtCrOrCrLfAndKeepAtMostAPathsLength) {
    std::string acrossTheEdge;
    for (int i = 0; i < 655; ++i) {
        acrossTheEdge += std::string(98, 'x') + "\r\n";
    }
    acrossTheEdge +=
        std::string(35, 'y') + "\r\nz"; // the CR is the buffer's last byte, the LF the next one's first
    std::vector<std::string> acrossTheEdgeLines(655, std::string(98, 'x'));
    acrossTheEdgeLines.push_back(std::string(35, 'y'));
    acrossTheEdgeLines.push_back("z");
    const std::string full(kMaxLineLength, 'a');
    const struct {
        const char* what;
        std::string content;
        std::vector<std::string> lines;
        std::optional<std::int64_t> linesWithin = std::nullopt;
        // Where the reading stops, if not at the file's end.
        std::optional<std::int64_t> handedOut = std::nullopt;
    } cases[] = {
        {"CR LF and CR", "a\r\nb\rc", {"a", "b", "c"}},
        {"a lone LF stays", "a\nb\r\n\nc\r\n", {"a\nb", "\nc"}},
        {"empty lines", "\r\n\r\r\n", {"", "", ""}},
        {"an empty file", "", {}},
        {"a NUL is a byte like any other", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
        {"CR LF across the buffer's edge", acrossTheEdge, acrossTheEdgeLines},
        {"a line of the bound", full + "\r\nb", {full, "b"}},
        {"one byte more", full + "a\r\nb", {full, "b"}},
        {"CR LF right after the bound", full + "\r\n\nb", {full, "\nb"}},
        {"a long line over many buffers", std::string(300000, 'a') + "\r\nb\r\n", {full, "b"}},
        {"a long line without a line end", std::string(100000, 'a'), {full}},
        {"a line begun within the limit ends past it", "ab\r\ncdef\r\ngh", {"ab", "cdef"}, 7, 9},
        {"a line begun on the limit's last byte", "ab\r\ncd\r\nef", {"ab", "cd"}, 5, 7},
        {"a line begun right past the limit", "ab\r\ncd", {"ab"}, 4, 4},
        {"a CR on the limit's last byte", "ab\r\ncd", {"ab"}, 3, 3},
        {"line ends past the limit", std::string(200000, '\r') + "x", std::vector<std::string>(100000),
         100000, 100000},
        // The rest of the line is skipped only as far as the line the limit lets begin could reach.
        {"a long line past the limit",
         std::string(200000, 'a') + "\r\nb",
         {full},
         100000,
         100000 + kMaxLineLength},
        {"a line of the bound begun on the limit's last byte",
         "x\r\n" + full + "\r\nb",
         {"x", full},
         4,
         4 + kMaxLineLength},
        // What is left of the line lies past the limit, and so does the line after it: neither is read.
        {"one byte more", "x\r\n" + full + "a\r\nb", {"x", full}, 4, 3 + kMaxLineLength},
    };
    TempDrive drive;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drive.file("autorun.inf", c.content);
        auto reader = FileReader::open("E:\\autorun.inf");
        ASSERT_TRUE(reader);
        if (c.linesWithin) {
            reader->limitToLinesBeginningWithin(*c.linesWithin);
        }
        std::vector<std::string> lines;
        while (const std::optional<std::string> line = reader->readLine()) {
            lines.push_back(*line);
            ASSERT_LE(lines.size(), c.lines.size() + 1);
        }
        EXPECT_TRUE(lines == c.lines);
        EXPECT_EQ(lines.size(), c.lines.size());
        EXPECT_FALSE(reader->failed());
        EXPECT_EQ(reader->position(), c.handedOut.value_or(static_cast<std::int64_t>(c.content.size())));
    }
}

// The rest of a line too long to keep is not read until the next line is asked for: a reader that wants
// one line never reads the rest of the file.
TEST(ReadLineTest, TheRestOfALongLineWaitsForTheNextLine) {
    TempDrive drive;
    drive.file("autorun.inf", "open=" + std::string(200000, 'a') + "\r\nb");
    auto reader = FileReader::open("E:\\autorun.inf");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->readLine()->size(), kMaxLineLength);
    EXPECT_EQ(reader->position(), static_cast<std::int64_t>(kMaxLineLength));
    EXPECT_EQ(reader->readLine(), "b");
    EXPECT_EQ(reader->readLine(), std::nullopt);
}

// A reader that begins no line past a point reads no more than a line beyond it, by blocks as by lines.
TEST(FileReaderTest, ABlockReadEndsALineBeyondTheLineLimit) {
    TempDrive drive;
    drive.file("big.bin", std::string(60000, 'b'));
    for (const std::size_t blockSize : {std::size_t{64}, std::size_t{10000}}) {
        SCOPED_TRACE(blockSize);
        auto reader = FileReader::open("E:\\big.bin");
        ASSERT_TRUE(reader);
        reader->limitToLinesBeginningWithin(6000);
        std::string block(blockSize, '\0');
        std::size_t total = 0;
        for (std::size_t got; (got = reader->read(block.data(), blockSize)) > 0;) {
            total += got;
        }
        EXPECT_EQ(total, 6000 + kMaxLineLength);
        EXPECT_EQ(reader->position(), static_cast<std::int64_t>(6000 + kMaxLineLength));
        EXPECT_FALSE(reader->failed());
    }
}

TEST(WriteTest, TextFilesAreWindows1252AndReplacedWhole) {
    TempDrive drive;
    drive.file("estado.ini", "a much longer old content\r\n");
    ASSERT_TRUE(writeTextFile("E:\\estado.ini", "E:\\ espa\xC3\xB1ol \xE2\x82\xAC\r\n"));
    EXPECT_EQ(TempDrive::read(drive.root() / "estado.ini"), "E:\\ espa\xF1ol \x80\r\n");
    ASSERT_TRUE(writeTextFile("E:\\nuevo.ini", "x"));
    EXPECT_EQ(TempDrive::read(drive.root() / "nuevo.ini"), "x");
    EXPECT_FALSE(writeTextFile("E:\\missing\\x.ini", "x"));
    drive.folder("dir");
    EXPECT_FALSE(writeTextFile("E:\\dir", "x"));
}

// Program files are the whole-file routine's (replace_file.h); a data file is no program.
TEST(WriteTest, DataFilesAreNotExecutable) {
    TempDrive drive;
    const std::vector<std::byte> bytes = {std::byte{0x7F}, std::byte{'E'}, std::byte{'\r'}, std::byte{'\n'}};
    ASSERT_TRUE(writeBinaryFile("E:\\data.bin", bytes));
    EXPECT_EQ(TempDrive::read(drive.root() / "data.bin"), std::string("\x7F"
                                                                      "E\r\n"));
    struct stat info {};
    ASSERT_EQ(::stat((drive.root() / "data.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0u);
}

TEST(FileServicesTest, LengthCopyDeleteAndFolders) {
    TempDrive drive;
    drive.file("quorvex.exe", std::string(70000, 'q'));
    EXPECT_EQ(fileLength("E:\\QUORVEX.EXE"), 70000);
    EXPECT_EQ(fileLength("E:\\missing"), std::nullopt);
    EXPECT_TRUE(exists("E:\\quorvex.exe"));
    EXPECT_FALSE(exists("E:\\missing"));

    EXPECT_TRUE(makeFolder("E:\\Cuarentena"));
    EXPECT_FALSE(makeFolder("E:\\cuarentena"));
    EXPECT_FALSE(makeFolder("E:\\no\\such"));
    EXPECT_EQ(fileLength("E:\\Cuarentena"), std::nullopt);
    EXPECT_TRUE(exists("E:\\CUARENTENA"));

    ::chmod((drive.root() / "quorvex.exe").c_str(), 0755);
    ASSERT_TRUE(setAttributes("E:\\quorvex.exe", Hidden));
    ASSERT_TRUE(copyFile("E:\\quorvex.exe", "E:\\cuarentena\\copia.exe", false));
    EXPECT_EQ(TempDrive::read(drive.root() / "Cuarentena" / "copia.exe"), std::string(70000, 'q'));
    EXPECT_EQ(getAttributes("E:\\Cuarentena\\copia.exe"), Hidden);
    EXPECT_EQ(::access((drive.root() / "Cuarentena" / "copia.exe").c_str(), X_OK), 0);
    drive.file("small.txt", "s");
    EXPECT_FALSE(copyFile("E:\\small.txt", "E:\\cuarentena\\copia.exe", false));
    EXPECT_TRUE(copyFile("E:\\small.txt", "E:\\cuarentena\\copia.exe", true));
    EXPECT_EQ(TempDrive::read(drive.root() / "Cuarentena" / "copia.exe"), "s");
    EXPECT_FALSE(copyFile("E:\\small.txt", "E:\\small.txt", true));
    EXPECT_EQ(TempDrive::read(drive.root() / "small.txt"), "s");
    EXPECT_FALSE(copyFile("E:\\missing", "E:\\x", true));
    EXPECT_FALSE(copyFile("E:\\Cuarentena", "E:\\x", true));

    EXPECT_FALSE(deleteFile("E:\\Cuarentena"));
    EXPECT_FALSE(deleteFile("E:\\missing"));
    EXPECT_TRUE(deleteFile("E:\\Cuarentena\\COPIA.EXE"));
    EXPECT_FALSE(fs::exists(drive.root() / "Cuarentena" / "copia.exe"));
}

// A writer never writes through a link: the link goes and a file takes its place, whether the link led off
// the drive or to another file on it.
TEST(WriteTest, ALinkInAFilesPlaceIsReplacedNotWrittenThrough) {
    TempDrive drive;
    const TempDrive host; // a folder of the host outside drive E:
    host.file("secret.txt", "secret");
    drive.file("kept.txt", "kept");
    const ScopedEnv table("QUORVEX_DRIVES", "C=/:3;E=" + drive.root().string() + ":2");
    fs::create_symlink(host.root() / "secret.txt", drive.root() / "autorun.inf");
    fs::create_symlink("kept.txt", drive.root() / "notes.txt");

    EXPECT_TRUE(writeTextFile("E:\\autorun.inf", "[AutoRun]"));
    EXPECT_TRUE(writeTextFile("E:\\NOTES.TXT", "new"));

    EXPECT_EQ(TempDrive::read(host.root() / "secret.txt"), "secret");
    EXPECT_EQ(TempDrive::read(drive.root() / "kept.txt"), "kept");
    for (const char* name : {"autorun.inf", "notes.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive.root() / name))) << name;
    }
    EXPECT_EQ(TempDrive::read(drive.root() / "autorun.inf"), "[AutoRun]");
}

// Trailing dots and blanks go from every name, for the opener and the listing alike.
TEST(FileServicesTest, TrailingDotsAndBlanksFollowOneRule) {
    TempDrive drive;
    drive.file("x.exe", "x");
    for (const char* path : {"E:\\x.exe ", "E:\\x.exe.", "E:\\x.exe . "}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(exists(path));
        EXPECT_EQ(fileLength(path), 1);
        DirListing listing(path, Hidden | System | Directory);
        const auto first = listing.next();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->name, "x.exe");
    }
}

TEST(FileReaderTest, ReadsInBlocksAndTellsTheEnd) {
    TempDrive drive;
    std::string content;
    for (int i = 0; i < 200000; ++i)
        content += static_cast<char>(i * 7);
    drive.file("big.bin", content);
    auto reader = FileReader::open("E:\\BIG.BIN");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->length(), 200000);
    std::string seen;
    char block[64];
    for (std::size_t got; (got = reader->read(block, sizeof block)) > 0;) {
        seen.append(block, got);
        EXPECT_EQ(reader->position(), static_cast<std::int64_t>(seen.size()));
        if (got < sizeof block) {
            EXPECT_EQ(reader->read(block, sizeof block), 0u);
        }
    }
    EXPECT_EQ(seen, content);
    EXPECT_FALSE(reader->failed());

    FileReader moved = std::move(*reader);
    EXPECT_EQ(moved.read(block, sizeof block), 0u);
    EXPECT_FALSE(FileReader::open("E:\\missing.bin"));
    drive.folder("dir");
    EXPECT_FALSE(FileReader::open("E:\\dir"));
}

// A named pipe planted under a file's name must not hang the reader that opens it.
TEST(FileReaderTest, ANamedPipeIsNoFileAndNeverBlocks) {
    TempDrive drive;
    ASSERT_EQ(::mkfifo((drive.root() / "autorun.inf").c_str(), 0666), 0);
    EXPECT_FALSE(FileReader::open("E:\\autorun.inf"));
    EXPECT_FALSE(readFirstLine("E:\\autorun.inf"));
    EXPECT_FALSE(copyFile("E:\\autorun.inf", "E:\\copia.inf", true));
    EXPECT_FALSE(exists("E:\\copia.inf"));
}

// Nor must it hang a writer: the vaccine, a copy or a state file aimed at a pipe fails at once.
TEST(WriteTest, ANamedPipeIsNoFileToWrite) {
    TempDrive drive;
    ASSERT_EQ(::mkfifo((drive.root() / "autorun.inf").c_str(), 0666), 0);
    drive.file("source.inf", "[autorun]\r\n");
    const std::vector<std::byte> bytes = {std::byte{'x'}};
    EXPECT_FALSE(writeTextFile("E:\\autorun.inf", "[AutoRun]\r\n"));
    EXPECT_FALSE(writeBinaryFile("E:\\autorun.inf", bytes));
    EXPECT_FALSE(copyFile("E:\\source.inf", "E:\\autorun.inf", true));
    EXPECT_TRUE(fs::is_fifo(drive.root() / "autorun.inf"));
}

// Windows keeps the file of a running program; the layer does so for the program itself.
TEST(FileServicesTest, TheRunningProgramsOwnFileCannotBeDeleted) {
    TempDrive drive; // C: is the host's root
    const fs::path twin = ownHostPath().parent_path() / "running-twin.exe";
    std::error_code error;
    fs::remove(twin, error);
    fs::create_hard_link(ownHostPath(), twin, error);
    if (error)
        GTEST_SKIP() << "no hard link beside the test program";
    const auto winTwin = windowsPath(twin);
    ASSERT_TRUE(winTwin);
    EXPECT_FALSE(deleteFile(*winTwin));
    EXPECT_TRUE(fs::exists(twin));
    fs::remove(twin, error);
}

} // namespace
} // namespace qv::sys
