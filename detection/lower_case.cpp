#include "detection/lower_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace qv {
namespace {

// A run of capitals: either each one is `offset` below its small letter, or (with
// `pairs`) capitals and small letters alternate, the capital on the parity of `first`.
struct CaseRange {
    char32_t first;
    char32_t last;
    std::int32_t offset;
    bool pairs;
};

constexpr std::array<CaseRange, 40> kCapitals = {{
    {0x0041, 0x005A, 32, false}, {0x00C0, 0x00D6, 32, false},    {0x00D8, 0x00DE, 32, false},
    {0x0100, 0x012F, 1, true},   {0x0130, 0x0130, -199, false},  {0x0132, 0x0137, 1, true},
    {0x0139, 0x0148, 1, true},   {0x014A, 0x0177, 1, true},      {0x0178, 0x0178, -121, false},
    {0x0179, 0x017E, 1, true},   {0x01CD, 0x01DC, 1, true},      {0x01DE, 0x01EF, 1, true},
    {0x01F8, 0x021F, 1, true},   {0x0222, 0x0233, 1, true},      {0x0386, 0x0386, 38, false},
    {0x0388, 0x038A, 37, false}, {0x038C, 0x038C, 64, false},    {0x038E, 0x038F, 63, false},
    {0x0391, 0x03A1, 32, false}, {0x03A3, 0x03AB, 32, false},    {0x03D8, 0x03EF, 1, true},
    {0x0400, 0x040F, 80, false}, {0x0410, 0x042F, 32, false},    {0x0460, 0x0481, 1, true},
    {0x048A, 0x04BF, 1, true},   {0x04C0, 0x04C0, 15, false},    {0x04C1, 0x04CE, 1, true},
    {0x04D0, 0x052F, 1, true},   {0x0531, 0x0556, 48, false},    {0x10A0, 0x10C5, 7264, false},
    {0x1E00, 0x1E95, 1, true},   {0x1E9E, 0x1E9E, -7615, false}, {0x1EA0, 0x1EFF, 1, true},
    {0x1F08, 0x1F0F, -8, false}, {0x1F18, 0x1F1D, -8, false},    {0x1F28, 0x1F2F, -8, false},
    {0x1F38, 0x1F3F, -8, false}, {0x2160, 0x216F, 16, false},    {0x24B6, 0x24CF, 26, false},
    {0xFF21, 0xFF3A, 32, false},
}};

char32_t toSmall(char32_t c) {
    const auto range = std::find_if(kCapitals.begin(), kCapitals.end(),
                                    [c](const CaseRange& r) { return c >= r.first && c <= r.last; });
    if (range == kCapitals.end()) {
        return c;
    }
    if (range->pairs && (c - range->first) % 2 != 0) {
        return c;
    }
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + range->offset);
}

struct Decoded {
    char32_t code;
    std::size_t length;
};

// One well-formed UTF-8 sequence at `at`, or nothing.
std::optional<Decoded> decode(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return Decoded{lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{code, length};
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void lowerCaseInPlace(std::string& utf8) {
    std::string lowered;
    lowered.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        if (const auto decoded = decode(utf8, at)) {
            append(lowered, toSmall(decoded->code));
            at += decoded->length;
        } else {
            lowered += utf8[at];
            ++at;
        }
    }
    utf8 = std::move(lowered);
}

} // namespace qv
