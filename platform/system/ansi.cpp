#include "platform/system/ansi.h"

#include "platform/system/utf8.h"

#include <array>

namespace qv::sys {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five bytes it leaves unassigned keep their C1 control code, as
// Windows' own conversion does, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t codePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return highControls[byte - 0x80];
    }
    return byte;
}

char ansiOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

std::string toAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    utf8::forEachCodePoint(
        text, [&out](std::optional<char32_t> c, std::string_view) { out += c ? ansiOf(*c) : '?'; });
    return out;
}

std::string fromAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char byte : text) {
        utf8::append(out, codePointOf(static_cast<unsigned char>(byte)));
    }
    return out;
}

} // namespace qv::sys
