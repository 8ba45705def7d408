#pragma once
// A promise a fuzz target checks: when it does not hold, the run stops with the
// promise named, and libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace qv::fuzz {

inline void check(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace qv::fuzz
