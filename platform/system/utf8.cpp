/*
 * Decodes one UTF-8 sequence at a time and encodes a code point back. decode takes the sequence
 * length and payload bits from the lead byte and shifts in six bits from each continuation byte.
 * It then refuses overlong forms, surrogates and values above U+10FFFF. length changes only on
 * success, which lets forEachCodePoint step a single byte past a failure.
 */
#include "platform/system/utf8.h"

namespace qv::sys::utf8 {

std::optional<char32_t> decode(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // pos must be below text.size(), since the lead byte is read unchecked.
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t count = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        // The bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80 and so
        // accepted. The bytes C0 80 give 0, below 0x80, and are refused as overlong.
        count = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text fails rather than reading past it.
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    length = count;
    return value;
}

void append(std::string& out, char32_t c) {
    // The ranges match the ones decode accepts: U+20AC gives E2, then 0x80 | 0x02 = 82, then 0x80
    // | 0x2C = AC.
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

} // namespace qv::sys::utf8
