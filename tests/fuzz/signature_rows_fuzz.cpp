// Any bytes as the signature data file: the build's reader gives either every
// row, or a fault that names the first line that is no row (0 when the data
// holds no row at all), as a plain reading of the row rules says; and each text
// it hands to the generated source comes back unchanged from its C++ literal.
#include "detection/generator/signature_rows.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/fuzz_drive.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using qv::fuzz::check;
using qv::signatures::DataFault;
using qv::signatures::SourceRow;

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// Well-formed UTF-8, by the table of well-formed byte sequences: no overlong
// form, no surrogate, nothing above U+10FFFF.
bool wellFormedUtf8(std::string_view text) {
    // A read past the end gives 0, which lies outside 0x80..0xBF. So a sequence cut short by the
    // end fails the continuation test instead of reading out of bounds.
    const auto at = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = at(i);
        std::size_t length = 0;
        // The lead byte sets the length, and 0 refuses it. C0, C1, F5 to FF and a lone
        // continuation byte match no branch. For E0, ED, F0 and F4, the narrower second-byte range
        // rules out overlong forms, surrogates and anything above U+10FFFF: E0 80 80 is refused
        // here.
        if (b <= 0x7F) {
            length = 1;
        } else if (inRange(b, 0xC2, 0xDF)) {
            length = 2;
        } else if (b == 0xE0) {
            length = inRange(at(i + 1), 0xA0, 0xBF) ? 3 : 0;
        } else if (inRange(b, 0xE1, 0xEC) || inRange(b, 0xEE, 0xEF)) {
            length = 3;
        } else if (b == 0xED) {
            length = inRange(at(i + 1), 0x80, 0x9F) ? 3 : 0;
        } else if (b == 0xF0) {
            length = inRange(at(i + 1), 0x90, 0xBF) ? 4 : 0;
        } else if (inRange(b, 0xF1, 0xF3)) {
            length = 4;
        } else if (b == 0xF4) {
            length = inRange(at(i + 1), 0x80, 0x8F) ? 4 : 0;
        }
        if (length == 0) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!inRange(at(i + k), 0x80, 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Exactly 32 characters of digits and upper-case A to F: a lower-case key is no key.
bool isKey(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

bool isVerdict(std::string_view text) {
    for (const char c : text) {
        // A tab is a control byte, so a line with a second tab is no row.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return !text.empty() && wellFormedUtf8(text);
}

// Splits at the first tab; a line with no tab is no row.
std::optional<SourceRow> rowOf(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || !isKey(line.substr(0, tab)) || !isVerdict(line.substr(tab + 1))) {
        return std::nullopt;
    }
    return SourceRow{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
}

// The rows, or the number of the first line that is none (0: no rows).
std::variant<std::vector<SourceRow>, std::size_t> expectedRows(std::string_view data) {
    std::vector<SourceRow> rows;
    std::size_t number = 0;
    while (!data.empty()) {
        ++number;
        const std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        // A final newline ends the loop with no empty line after it.
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        auto row = rowOf(line);
        if (!row) {
            return number;
        }
        rows.push_back(std::move(*row));
    }
    // Only blank and comment lines, or no data, give 0, which no real line number can be, since
    // they start at 1.
    if (rows.empty()) {
        return std::size_t{0};
    }
    return rows;
}

int octalDigit(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// What a C++ narrow string literal made of printable ASCII, plain characters and
// escapes (\\, \", and one to three octal digits), stands for; nothing for any
// other form.
std::optional<std::string> literalValue(std::string_view literal) {
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') {
        return std::nullopt;
    }
    literal = literal.substr(1, literal.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        // char may be signed, so a byte from 0x80 up is negative and is caught by c < 0x20 too.
        if (c < 0x20 || c > 0x7E || c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        // A trailing backslash escapes nothing.
        if (++i == literal.size()) {
            return std::nullopt;
        }
        if (literal[i] == '\\' || literal[i] == '"') {
            value += literal[i];
            continue;
        }
        int code = 0;
        std::size_t digits = 0;
        // Reads up to three octal digits, as C++ does: "\1234" gives 1*64 + 2*8 + 3 = 83, then a
        // plain 4.
        for (; digits < 3 && i < literal.size() && octalDigit(literal[i]) >= 0; ++digits, ++i) {
            code = code * 8 + octalDigit(literal[i]);
        }
        // No digit means an escape such as \n or \x, which this reader refuses; \777 is 511, too
        // big for a byte.
        if (digits == 0 || code > 0xFF) {
            return std::nullopt;
        }
        // The digit loop stopped one past the escape; the for loop's ++i steps there.
        --i;
        value += static_cast<char>(code);
    }
    return value;
}

bool sameRows(const std::vector<SourceRow>& a, const std::vector<SourceRow>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].verdict != b[i].verdict) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = qv::fuzz::bytesOf(data, size);
    // parseRows is under test; expectedRows reads the same bytes by the rules above, and both must
    // agree.
    const auto parsed = qv::signatures::parseRows(text);
    const auto expected = expectedRows(text);
    if (const auto* fault = std::get_if<DataFault>(&parsed)) {
        check(std::holds_alternative<std::size_t>(expected), "well-formed data is read without fault");
        check(fault->line == std::get<std::size_t>(expected),
              "the fault names the first line that is no row");
        check(!fault->message.empty(), "the fault says what is wrong");
        return 0;
    }
    check(std::holds_alternative<std::vector<SourceRow>>(expected), "malformed data is refused");
    const auto& rows = std::get<std::vector<SourceRow>>(parsed);
    check(sameRows(rows, std::get<std::vector<SourceRow>>(expected)),
          "the rows are the data's rows, in order");
    for (const SourceRow& row : rows) {
        check(literalValue(qv::signatures::cStringLiteral(row.verdict)) == row.verdict,
              "a verdict's literal stands for the verdict");
    }
    // The whole input may hold NUL and bytes that are no UTF-8. Since up to three octal digits are
    // read, an escape of fewer digits followed by a digit would read back as another byte.
    check(literalValue(qv::signatures::cStringLiteral(text)) == text,
          "any text's literal stands for the text");
    return 0;
}
