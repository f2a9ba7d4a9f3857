#pragma once
// After a full conversion: is the output there and as long as the range
// asked for? The encoder's exit code alone does not tell a truncated file.

#include "encode/JobOptions.h"

// The duration the output of a job should have, in seconds: from the range's
// start (the source's when none) to its stop (the source's end when none, or
// when the stop is past it).
double ExpectedOutputSeconds(int lengthSeconds, const PlannedRange& range);

// False for a missing output (negative duration) or one clearly shorter than
// expected: more than 2 s or 10 % short, whichever is more.
bool OutputLooksComplete(double outputSeconds, double expectedSeconds);
