#pragma once
// The MD5 compression function on its own, so that the digest class and the
// benchmarks run exactly the same code.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv::md5_block {

inline constexpr std::size_t kBlockSize = 64;

// Registers A, B, C and D in this order.
using State = std::array<std::uint32_t, 4>;

// Runs the compression function over `count` consecutive 64-byte blocks.
void transform(State& state, const std::uint8_t* blocks, std::size_t count);

} // namespace qv::md5_block
