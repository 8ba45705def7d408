#pragma once
// Readers take files in blocks, keep lines up to a bound and may begin no line
// past a limit; faults hide where a line end or a key line falls across a block's
// edge, the bound or the limit, which short fuzz inputs never reach.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv::fuzz {

// An input that begins with the marker stands for a lead of filler bytes, then
// leadEnd, ending a few bytes (the input's next byte says how many) before the
// offset, followed by the rest of the input. Any other input stands for itself.
inline std::string fileWithLeadBefore(std::string_view input, unsigned char marker, std::size_t offset,
                                      std::string_view leadEnd) {
    if (input.size() < 2 || static_cast<unsigned char>(input[0]) != marker) {
        return std::string(input);
    }
    const std::size_t leadSize = offset - static_cast<unsigned char>(input[1]) % 64;
    std::string file(leadSize - leadEnd.size(), 'x');
    file.append(leadEnd);
    file.append(input.substr(2));
    return file;
}

// An input that begins with 0xFF stands for a lead that ends a few bytes before
// the edge of a block of the given size, followed by the rest of the input.
inline std::string fileNearBlockEdge(std::string_view input, std::size_t block, std::string_view leadEnd) {
    return fileWithLeadBefore(input, 0xFF, block, leadEnd);
}

// An input that begins with 0xFD stands for a lead that ends a few bytes before
// the most of a file in which a reader begins a line, followed by the rest of the
// input: a line there may begin before that point and end past it.
inline std::string fileNearLineLimit(std::string_view input, std::size_t limit, std::string_view leadEnd) {
    return fileWithLeadBefore(input, 0xFD, limit, leadEnd);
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
