// Turns the tab-separated signature data (key, verdict; one row a line, in table
// order) into a C++ source with the rows and their index. Blank lines and lines
// starting with '#' are skipped. A malformed row stops the build, naming the file
// and the line, so a damaged table can never be built into a program.
#include "detection/signature_index.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SourceRow {
    std::string key;
    std::string verdict;
};

bool isUtf8Text(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        } else {
            return false;
        }
        if (at + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

// What is wrong with a row, or nothing.
std::optional<std::string> rowFault(std::string_view line, SourceRow& row) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return "expected a key, a tab and a verdict";
    }
    row.key = std::string(line.substr(0, tab));
    row.verdict = std::string(line.substr(tab + 1));
    if (!qv::signatures::isKey(row.key)) {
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

std::string cString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || byte >= 0x80) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string generatedSource(const std::vector<SourceRow>& rows) {
    std::vector<qv::signatures::Row> views;
    views.reserve(rows.size());
    for (const auto& row : rows) {
        views.push_back({row.key, row.verdict});
    }
    const std::vector<std::uint32_t> slots = qv::signatures::buildIndex(views);

    std::ostringstream out;
    out << "// Generated from the signature data file; edit that file instead.\n"
           "#include \"detection/signature_index.h\"\n\n"
           "namespace qv::signatures {\nnamespace {\n\nconstexpr Row kRows[] = {\n";
    for (const auto& row : rows) {
        out << "    {" << cString(row.key) << ", " << cString(row.verdict) << "},\n";
    }
    out << "};\n\nconstexpr std::uint32_t kSlots[] = {";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        out << (i % 12 == 0 ? "\n    " : " ") << slots[i] << "u,";
    }
    out << "\n};\n\n} // namespace\n\n"
           "const Table& builtInTable() {\n"
           "    static constexpr Table table{kRows, kSlots};\n"
           "    return table;\n"
           "}\n\n} // namespace qv::signatures\n";
    return out.str();
}

int fault(const std::string& file, std::size_t line, const std::string& message) {
    std::cerr << file << ':' << line << ": error: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <signatures.tsv> <output.cpp>\n";
        return 2;
    }
    const std::string inputName = argv[1];
    std::ifstream input(inputName, std::ios::binary);
    if (!input) {
        return fault(inputName, 0, "cannot read the signature data");
    }

    std::vector<SourceRow> rows;
    std::string line;
    for (std::size_t number = 1; std::getline(input, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        SourceRow row;
        if (const auto problem = rowFault(line, row)) {
            return fault(inputName, number, *problem);
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        return fault(inputName, 0, "no signature rows");
    }

    const std::string outputName = argv[2];
    std::ofstream output(outputName, std::ios::binary | std::ios::trunc);
    output << generatedSource(rows);
    if (!output.flush()) {
        std::cerr << outputName << ": error: cannot write the generated table\n";
        return 1;
    }
    return 0;
}
