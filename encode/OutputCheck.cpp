#include "encode/OutputCheck.h"

#include <QStringList>
#include <algorithm>

namespace {

// Whole seconds after "duration:" in a start or stop argument; 0 when absent.
double ArgumentSeconds(const QString& argument) {
  const int colon = argument.lastIndexOf(QLatin1Char(':'));
  return colon < 0 ? 0 : argument.mid(colon + 1).toDouble();
}

}  // namespace

double ExpectedOutputSeconds(const QString& videoLength, const QString& startAtArg, const QString& stopAtArg) {
  if (!stopAtArg.isEmpty()) return ArgumentSeconds(stopAtArg);
  const QStringList parts = videoLength.split(QLatin1Char(':'));
  double length = 0;
  for (const QString& part : parts) length = length * 60 + part.toDouble();
  return std::max(0.0, length - ArgumentSeconds(startAtArg));
}

bool OutputLooksComplete(double outputSeconds, double expectedSeconds) {
  if (outputSeconds < 0) return false;
  const double tolerance = std::max(2.0, expectedSeconds * 0.1);
  return outputSeconds >= expectedSeconds - tolerance;
}
