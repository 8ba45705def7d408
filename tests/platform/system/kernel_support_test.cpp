#include "platform/system/kernel_support.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qv::sys {
namespace {

TEST(KernelSupportTest, OnlyAMissingCallMakesTheKernelTooOld) {
    struct Case {
        long result;
        int error;
        bool tooOld;
    };
    const Case cases[] = {
        {3, 0, false},       // a handle: the call is there
        {3, ENOSYS, false},  // a handle beside an errno left from an earlier call
        {-1, ENOSYS, true},  // no such call: a kernel before 5.6
        {-1, ENOENT, false}, // the call is there and said something of the path
        {-1, EPERM, false},  {-1, EINVAL, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kernelLacksOpenat2(c.result, c.error), c.tooOld) << c.result << " " << c.error;
    }
}

} // namespace
} // namespace qv::sys
