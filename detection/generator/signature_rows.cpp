/*
 * Reads the signature data text into key and verdict rows and renders text as C++ string literals
 * for the table generator. parseRows walks the data line by line, hands each line that is not
 * blank or a comment to rowFault, and stops at the first fault. cStringLiteral then turns each
 * row's key and verdict into literal text for the generated source.
 */
#include "detection/generator/signature_rows.h"

#include "detection/signature_index.h"
#include "platform/system/utf8.h"

#include <cstdio>
#include <optional>

namespace qv::signatures {
namespace {

// Well-formed UTF-8 only: no overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8Text(std::string_view text) {
    // Each pass moves on by the byte count left in `length`; a single sequence that fails to
    // decode rejects the whole text.
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        if (!sys::utf8::decode(text, at, length)) {
            return false;
        }
    }
    return true;
}

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab, CR, LF and DEL all count; bytes from 0x80 up pass here and are checked by
        // isUtf8Text.
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

// What is wrong with a row, or nothing.
std::optional<std::string> rowFault(std::string_view line, SourceRow& row) {
    // Only the first tab splits: any later tab stays in the verdict and is rejected there as a
    // control character. `row` is filled before the checks, so after a fault it holds partial
    // data, which the caller drops.
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return "expected a key, a tab and a verdict";
    }
    row.key = std::string(line.substr(0, tab));
    row.verdict = std::string(line.substr(tab + 1));
    if (!isKey(row.key)) {
        return "the key \"" + row.key + "\" is not 32 characters 0-9 and A-F";
    }
    if (row.verdict.empty()) {
        return "empty verdict";
    }
    if (hasControlCharacter(row.verdict)) {
        return "the verdict holds a tab or a control character";
    }
    if (!isUtf8Text(row.verdict)) {
        return "the verdict is not UTF-8 text";
    }
    return std::nullopt;
}

} // namespace

std::variant<std::vector<SourceRow>, DataFault> parseRows(std::string_view data) {
    std::vector<SourceRow> rows;
    // `number` counts every physical line, skipped ones included, so a fault names the line an
    // editor shows.
    std::size_t number = 1;
    for (std::size_t start = 0; start < data.size(); ++number) {
        // A last line without a newline ends at the data's end; a trailing newline moves start
        // past the end and adds no empty row.
        const std::size_t end = std::min(data.find('\n', start), data.size());
        std::string_view line = data.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        SourceRow row;
        if (auto problem = rowFault(line, row)) {
            return DataFault{number, std::move(*problem)};
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        return DataFault{0, "no signature rows"};
    }
    return rows;
}

std::string cStringLiteral(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Three-digit octal escapes end after their third digit, so a literal digit that follows
        // cannot join them. Example: byte 0x0A becomes \012. escaped holds the backslash, three
        // digits and the terminator.
        if (c == '"' || c == '\\' || byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace qv::signatures
