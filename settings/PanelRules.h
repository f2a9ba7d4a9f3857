#pragma once
// Decisions of the settings panel's handlers that do not need the window.

#include <QString>
#include <QStringList>
#include <optional>

namespace PanelRules {

constexpr int kAc3Codec = 1;

// The audio bitrate choices for a codec item: five, and three more for AC3.
QStringList AudioBitrateChoices(int codecIndex);

// The bitrate choice selected after the user switched to codec item
// codecIndex: "192 Kbps" for AAC and MP3, none for AC3 or no codec.
int AudioBitrateAfterCodecSwitch(int codecIndex);

// The video bitrate spin value when "Original bitrate" gets ticked, from the
// probe's StreamBitrate and VideoBitrateArg; nothing when the spin stays.
std::optional<int> BitrateOnOriginalTicked(const QString& streamBitrate, const QString& videoBitrateArg);
// The same when "Original bitrate" gets unticked.
std::optional<int> BitrateOnOriginalUnticked(const QString& videoBitrateArg);


}  // namespace PanelRules
