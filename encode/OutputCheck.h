#pragma once
// After a full conversion: is the output there and as long as the range
// asked for? The encoder's exit code alone does not tell a truncated file.

#include <QString>

// The duration the output of a job should have, in seconds: the stop
// argument's length when there is one, else the source length less the start.
double ExpectedOutputSeconds(const QString& videoLength, const QString& startAtArg, const QString& stopAtArg);

// False for a missing output (negative duration) or one clearly shorter than
// expected: more than 2 s or 10 % short, whichever is more.
bool OutputLooksComplete(double outputSeconds, double expectedSeconds);
