#pragma once
// Case texts as test names can hold them: printable ASCII kept, other bytes as \xNN.
#include <cstdio>
#include <string>
#include <string_view>

namespace qv::test {

inline std::string printable(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

} // namespace qv::test
