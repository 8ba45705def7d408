#pragma once
// The rows of the signature data file, as the build reads them: one row a line
// (LF or CR LF), the key, a tab and the verdict, in table order; blank lines and
// lines starting with '#' are skipped.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv::signatures {

struct SourceRow {
    std::string key;
    std::string verdict;
};

// Why the data cannot be built in: the line it concerns (0 for the data as a
// whole) and what is wrong.
struct DataFault {
    std::size_t line;
    std::string message;
};

// The data's rows, or its first fault: a malformed row, or no row at all.
std::variant<std::vector<SourceRow>, DataFault> parseRows(std::string_view data);

// A C++ string literal of plain ASCII that stands for exactly the text's bytes.
std::string cStringLiteral(std::string_view text);

} // namespace qv::signatures
