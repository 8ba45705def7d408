#pragma once
// A promise a fuzz target checks: when it does not hold, the run stops with the
// promise named, and libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qv::fuzz {

inline void check(bool holds, const char* promise, std::string_view detail = {}) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        if (!detail.empty()) {
            std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
        }
        std::abort();
    }
}

} // namespace qv::fuzz
