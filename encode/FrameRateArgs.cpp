/*
 * Chooses a job's frame rate options from the source's rate and the peak, if any, that goes with
 * its preset.
 */
#include "encode/FrameRateArgs.h"

#include "probe/MediaValues.h"

std::optional<int> PresetPeakFrameRate(const QString& presetName) {
  // As encode/presets/make-presets.py writes them.
  static const char* const kDevicePresets[] = {"iPod",        "iPhone & iPod Touch", "iPhone 4",
                                               "iPad",        "Android Mid",         "Android High",
                                               "AppleTV",     "AppleTV 2",           "AppleTV 3"};
  for (const char* name : kDevicePresets)
    if (presetName == QLatin1String(name)) return 30;
  return std::nullopt;
}

QStringList FrameRateOptions(const QString& sourceFrameRate, std::optional<int> peak) {
  const QString rate = FrameRateFor(sourceFrameRate);
  if (rate.isEmpty()) return {};
  // With a peak of 30, a rate of 50 gives "-r 30 --pfr"; 25 and 30 itself are not above it and
  // pass on as they are.
  if (peak && rate.toDouble() > *peak) return {QStringLiteral("-r"), QString::number(*peak), QStringLiteral("--pfr")};
  return {QStringLiteral("-r"), rate};
}
