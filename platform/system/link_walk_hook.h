#pragma once
// For tests alone, which no program includes: a call made on the calling thread before each step of the link
// walk (openOnDrive), so that a test can change the drive between two steps as a second process could.

#include <functional>
#include <string_view>

namespace qv::sys {

// Sets the call for this thread; an empty one removes it.
void setLinkWalkStepHookForTests(std::function<void(std::string_view step)> hook);

} // namespace qv::sys
