#include "encode/OutputCheck.h"

#include <algorithm>

double ExpectedOutputSeconds(int lengthSeconds, const PlannedRange& range) {
  int stop = range.Stop.value_or(lengthSeconds);
  // The encoder ends at the source's end; a length of 0 is unknown.
  if (lengthSeconds > 0) stop = std::min(stop, lengthSeconds);
  return std::max(0, stop - range.Start.value_or(0));
}

bool OutputLooksComplete(double outputSeconds, double expectedSeconds) {
  if (outputSeconds < 0) return false;
  const double tolerance = std::max(2.0, expectedSeconds * 0.1);
  return outputSeconds >= expectedSeconds - tolerance;
}
