#include "platform/system/memory_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace qv::sys {
namespace {

// The whole pages within the range read as zeros afterwards and stay the owner's to write; the bytes around
// them, on pages the range only shares, keep what they held.
TEST(MemoryPagesTest, OnlyTheWholePagesOfTheRangeAreGivenBack) {
    constexpr std::size_t kSize = 1024 * 1024;
    constexpr std::size_t kFrom = 100;
    constexpr std::size_t kLength = kSize - 200;
    constexpr std::size_t kLargestPage = 64 * 1024;
    const auto buffer = std::make_unique<unsigned char[]>(kSize);
    std::memset(buffer.get(), 0xAB, kSize);

    releasePages(buffer.get() + kFrom, kLength);

    std::size_t zeros = 0;
    for (std::size_t i = 0; i < kSize; ++i) {
        const bool inside = i >= kFrom && i < kFrom + kLength;
        ASSERT_TRUE(buffer[i] == 0xAB || (inside && buffer[i] == 0)) << "at " << i;
        zeros += buffer[i] == 0 ? 1 : 0;
    }
    EXPECT_GT(zeros, kLength - 2 * kLargestPage);
    buffer[kSize / 2] = 1;
    EXPECT_EQ(buffer[kSize / 2], 1);
}

} // namespace
} // namespace qv::sys
