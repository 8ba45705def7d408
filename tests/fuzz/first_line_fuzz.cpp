// Any bytes as a one-line text file (the language file, update.ini): the reader
// gives the bytes before the first CR (a lone LF stays in the line, CR LF ends it
// as CR does), at most a Windows path's length of them, turned from Windows-1252
// into UTF-8, as a plain reading with the code page's own table gives them, and
// every byte comes back unchanged when the line is turned into Windows-1252 again.
#include "platform/system/ansi.h"
#include "platform/system/files.h"
#include "tests/fuzz/block_edge.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/fuzz_drive.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What Windows-1252 puts at 0x80 to 0x9F; its five unassigned bytes keep their
// C1 control character.
constexpr std::u32string_view kHighRow =
    U"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
    U"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";

char32_t characterOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighRow[byte - 0x80] : byte;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string_view firstLineOf(std::string_view file) {
    return file.substr(0, std::min(file.find('\r'), qv::sys::kMaxLineLength));
}

std::string utf8Of(std::string_view windows1252) {
    std::string text;
    for (const char byte : windows1252) {
        appendUtf8(text, characterOf(static_cast<unsigned char>(byte)));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qv::fuzz::FuzzDrive drive;
    const std::string file = qv::fuzz::fileNearLineBound(
        qv::fuzz::fileNearBlockEdge(qv::fuzz::bytesOf(data, size), 4096, ""), qv::sys::kMaxLineLength, "");
    const std::string path = drive.writeRootFile("quorvex.ini", file);

    const std::optional<std::string> line = qv::sys::readFirstLine(path);
    qv::fuzz::check(line.has_value(), "a file just written is read");
    qv::fuzz::check(*line == utf8Of(firstLineOf(file)),
                    "the line is the bytes before the first CR, in UTF-8");
    qv::fuzz::check(qv::sys::toAnsi(*line) == firstLineOf(file), "every byte survives the round trip");
    return 0;
}
