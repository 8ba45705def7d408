#pragma once
// Readers take files in blocks and keep lines up to a bound; faults hide where a
// line end or a key line falls across a block's edge or the bound, which short
// fuzz inputs never reach.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv::fuzz {

// An input that begins with 0xFF stands for a lead of filler bytes, then leadEnd,
// ending a few bytes (the input's next byte says how many) before the edge of a
// block of the given size, followed by the rest of the input. Any other input
// stands for itself.
inline std::string fileNearBlockEdge(std::string_view input, std::size_t block, std::string_view leadEnd) {
    if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0xFF) {
        return std::string(input);
    }
    const std::size_t leadSize = block - static_cast<unsigned char>(input[1]) % 64;
    std::string file(leadSize - leadEnd.size(), 'x');
    file.append(leadEnd);
    file.append(input.substr(2));
    return file;
}

// An input that begins with 0xFE stands for the lead, then filler bytes up to a
// few bytes (the input's next byte says how many) before the longest line a
// reader keeps, followed by the rest of the input: faults hide at that bound too.
// Any other input stands for itself.
inline std::string fileNearLineBound(std::string_view input, std::size_t bound, std::string_view lead) {
    if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0xFE) {
        return std::string(input);
    }
    std::string file(lead);
    file.append(bound - lead.size() - static_cast<unsigned char>(input[1]) % 64, 'x');
    file.append(input.substr(2));
    return file;
}

} // namespace qv::fuzz
