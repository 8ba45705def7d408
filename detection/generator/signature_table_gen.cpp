// Turns the tab-separated signature data (key, verdict; one row a line, in table
// order) into a C++ source with the rows and their index. Blank lines and lines
// starting with '#' are skipped. A malformed row stops the build, naming the file
// and the line, so a damaged table can never be built into a program.
#include "detection/generator/signature_rows.h"
#include "detection/signature_index.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using qv::signatures::cStringLiteral;
using qv::signatures::SourceRow;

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
        out << "    {" << cStringLiteral(row.key) << ", " << cStringLiteral(row.verdict) << "},\n";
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

    const std::string data{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    auto parsed = qv::signatures::parseRows(data);
    if (const auto* problem = std::get_if<qv::signatures::DataFault>(&parsed)) {
        return fault(inputName, problem->line, problem->message);
    }
    const auto& rows = std::get<std::vector<SourceRow>>(parsed);

    const std::string outputName = argv[2];
    std::ofstream output(outputName, std::ios::binary | std::ios::trunc);
    output << generatedSource(rows);
    if (!output.flush()) {
        std::cerr << outputName << ": error: cannot write the generated table\n";
        return 1;
    }
    return 0;
}
