/*
 * Rebuilds the text in a new buffer: each decoded code point is re-encoded as its small letter,
 * bytes that fail to decode are copied unchanged, then the buffer replaces the input.
 */
#include "detection/lower_case.h"

#include "platform/system/letter_case.h"
#include "platform/system/utf8.h"

namespace qv {

void lowerCaseInPlace(std::string& utf8) {
    std::string lowered;
    lowered.reserve(utf8.size());
    sys::utf8::forEachCodePoint(utf8, [&lowered](std::optional<char32_t> code, std::string_view bytes) {
        if (code) {
            sys::utf8::append(lowered, sys::smallLetter(*code));
        } else {
            lowered += bytes;
        }
    });
    utf8 = std::move(lowered);
}

} // namespace qv
