#pragma once
// The name-and-size rules: file names of known worms and trojans, each with a size
// window that excludes both of its bounds.
#include <cstdint>
#include <span>
#include <string_view>

namespace qv {

struct NameRule {
    std::string_view name;
    std::int64_t sizeAbove;
    std::int64_t sizeBelow;
    std::string_view verdict;
};

// The rules in the order they are tried.
std::span<const NameRule> nameRules();

} // namespace qv
