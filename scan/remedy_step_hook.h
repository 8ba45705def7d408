#pragma once
// For tests alone, which no program includes: a call made on the calling
// thread before each step of a remedy, before it looks at the threat's file, so
// that a test can change the device between two steps as a second process could.
#include "scan/remedy_steps.h"

#include <functional>

namespace qv {

// Sets the call for this thread; an empty one removes it.
void setRemedyStepHookForTests(std::function<void(RemedyStep step)> hook);

} // namespace qv
