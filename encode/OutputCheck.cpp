#include "encode/OutputCheck.h"

#include <algorithm>

double ExpectedOutputSeconds(int lengthSeconds, const PlannedRange& range) {
  return std::max(0, range.Stop.value_or(lengthSeconds) - range.Start.value_or(0));
}

bool OutputLooksComplete(double outputSeconds, double expectedSeconds) {
  if (outputSeconds < 0) return false;
  const double tolerance = std::max(2.0, expectedSeconds * 0.1);
  return outputSeconds >= expectedSeconds - tolerance;
}
