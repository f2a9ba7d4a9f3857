/*
 * Works out the bitrate choices and values of the settings panel from a codec index or the probe's
 * texts, without touching a control. An empty optional or -1 is an answer too, and the caller has
 * to handle it.
 */
#include "settings/PanelRules.h"

#include "settings/StoredValues.h"

namespace PanelRules {

QStringList AudioBitrateChoices(int codecIndex) {
  QStringList choices{QStringLiteral("128 Kbps"), QStringLiteral("160 Kbps"), QStringLiteral("192 Kbps"),
                      QStringLiteral("256 Kbps"), QStringLiteral("320 Kbps")};
  if (codecIndex == kAc3Codec)
    choices << QStringLiteral("384 Kbps") << QStringLiteral("448 Kbps") << QStringLiteral("640 Kbps");
  return choices;
}

// Index 2 is the third entry of AudioBitrateChoices, which is there for any codec.
int AudioBitrateAfterCodecSwitch(int codecIndex) { return codecIndex == 0 || codecIndex == 2 ? 2 : -1; }

std::optional<int> BitrateOnOriginalTicked(const QString& streamBitrate, const QString& videoBitrateArg) {
  if (streamBitrate.isEmpty() || videoBitrateArg.isEmpty()) return std::nullopt;
  // The inner result is the outer call's second argument, so videoBitrateArg backs up
  // streamBitrate and kVBitrateFallback backs up videoBitrateArg.
  return StoredValues::WholeNumber(
      streamBitrate, StoredValues::WholeNumber(videoBitrateArg, StoredValues::kVBitrateFallback));
}

std::optional<int> BitrateOnOriginalUnticked(const QString& videoBitrateArg) {
  if (videoBitrateArg.isEmpty()) return std::nullopt;
  return StoredValues::WholeNumber(videoBitrateArg, StoredValues::kVBitrateFallback);
}

}  // namespace PanelRules
