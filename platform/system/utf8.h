#pragma once
// UTF-8 decoding and encoding for the layer's name and text conversions.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::sys::utf8 {

// Decodes the code point at text[pos]; sets length to the bytes it takes. Empty for a byte that does not
// start a well-formed sequence (overlong forms, surrogates and values above U+10FFFF included).
std::optional<char32_t> decode(std::string_view text, std::size_t pos, std::size_t& length);

void append(std::string& out, char32_t codePoint);

// Walks text from the start: visit(codePoint, bytes) for each well-formed sequence, and
// visit(std::nullopt, byte) for each byte that starts none, so that every byte is seen once.
template <typename Visit>
void forEachCodePoint(std::string_view text, Visit&& visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = 1;
        const std::optional<char32_t> codePoint = decode(text, pos, length);
        visit(codePoint, text.substr(pos, length));
        pos += length;
    }
}

} // namespace qv::sys::utf8
