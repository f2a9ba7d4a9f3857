/*
 * Converts between box texts, item indices and stored numbers through two fixed tables, and
 * formats an item for the log. The position lookups double as the validity test:
 * ResizeWidthFromText accepts a number only when ResizeChoicePosition finds it, and the summary
 * drops an audio bitrate that AudioBitrateIndex does not know.
 */
#include "settings/ItemSettings.h"

#include <array>

#include "model/FileSettings.h"
#include "settings/Profiles.h"

namespace {
// Must stay in the order of the texts in ResizeChoiceTable, so that a position here is also the
// item's index there; 0 stands for "Original".
constexpr std::array<int, 11> kWidths{0, 240, 320, 640, 720, 1280, 1920, 2048, 3840, 4096, 7680};
// Same order as PanelRules::AudioBitrateChoices, which offers indices 5 to 7 (384, 448 and 640)
// for AC3 only.
constexpr std::array<int, 8> kAudioBitrates{128, 160, 192, 256, 320, 384, 448, 640};

QString YesNo(const char* name, bool value) {
  return QLatin1String(name) + (value ? QLatin1String("Yes,") : QLatin1String("No,"));
}
}  // namespace

const QStringList& ResizeChoiceTable() {
  // "2048" has no " px" and "Original" is not translated: the list is
  // refilled with exactly these texts.
  static const QStringList table{
      QStringLiteral("Original"), QStringLiteral("240 px"),  QStringLiteral("320 px"),  QStringLiteral("640 px"),
      QStringLiteral("720 px"),   QStringLiteral("1280 px"), QStringLiteral("1920 px"), QStringLiteral("2048"),
      QStringLiteral("3840 px"),  QStringLiteral("4096 px"), QStringLiteral("7680 px")};
  return table;
}

std::optional<int> ResizeWidthFromText(const QString& text) {
  const int px = text.indexOf(QLatin1String(" px"));
  // "1280 px" gives 1280 and "2048" is read whole. An empty or other non-numeric text also gives
  // 0, which is in the table, so it is accepted like "Original".
  const int width = (px >= 0 ? text.left(px) : text).toInt();  // 0 when not a number
  if (ResizeChoicePosition(width) < 0) return std::nullopt;
  return width;
}

int ResizeChoicePosition(int width) {
  for (size_t i = 0; i < kWidths.size(); ++i)
    if (kWidths[i] == width) return static_cast<int>(i);
  return -1;
}

std::optional<int> AudioBitrateForIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kAudioBitrates.size())) return std::nullopt;
  return kAudioBitrates[static_cast<size_t>(index)];
}

int AudioBitrateIndex(int kbps) {
  for (size_t i = 0; i < kAudioBitrates.size(); ++i)
    if (kAudioBitrates[i] == kbps) return static_cast<int>(i);
  return -1;
}

QString ItemSettingsSummary(const FileSettings& item) {
  QString s;
  // A value outside its range leaves its token out altogether, here and for Tune, AB, AC and
  // SubSettings, so a token can't be found by its position in the line.
  if (item.Presets >= 0 && item.Presets < Profiles::kProfileCount) s += QStringLiteral("Preset%1,").arg(item.Presets);
  if (item.Tune >= 0 && item.Tune <= 2) s += QStringLiteral("Tune%1,").arg(item.Tune);
  s += item.FileFormat == 0 ? QStringLiteral("mkv,") : QStringLiteral("mp4,");
  s += QStringLiteral("$%1$,").arg(item.VideoBitrate);
  s += YesNo("AutoBitrate", item.AutoBitrate);
  s += YesNo("OriginalBitrate", item.OriginalBitrate);
  // TwoPass is true for the group's "No" choice; the token repeats the field.
  s += YesNo("TwoPass", item.TwoPass);
  // With Resize 1280 the token is "RS1280,"; with Resize 0 and VideoWidth 1920 it is
  // "RSOriginal(1920),".
  s += item.Resize != 0 ? QStringLiteral("RS%1,").arg(item.Resize) : QStringLiteral("RSOriginal(%1),").arg(item.VideoWidth);
  s += YesNo("Decomb", item.Decomb);
  s += YesNo("NoCrop", item.NoCrop);
  s += YesNo("AlwaysMakeASample", item.AlwaysMakeASample);
  if (AudioBitrateIndex(item.AudioBitrate) >= 0) s += QStringLiteral("AB%1,").arg(item.AudioBitrate);
  if (item.AudioCodec >= 0 && item.AudioCodec <= 2) s += QStringLiteral("AC%1,").arg(item.AudioCodec);
  s += QLatin1Char('*') + item.AudioLang + QStringLiteral("*,");
  s += YesNo("KeepAllAudio", item.KeepAllAudio);
  s += QLatin1Char(';') + item.SubtitleLang + QStringLiteral(";,");
  if (item.SubSettings >= 1 && item.SubSettings <= 3) s += QStringLiteral("%1,").arg(item.SubSettings);
  return s;
}
