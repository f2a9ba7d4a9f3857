/*
 * Builds the caption list by position: thirteen fixed captions, indexes 0 to 12, then those of the
 * built-in presets. Translations overwrite entries in place, so no index moves.
 */
#include "i18n/ProfileCaptions.h"

#include <algorithm>

#include "settings/BuiltInPresets.h"
#include "i18n/ShownText.h"

QStringList ProfileCaptions(const LanguageTable& table) {
  QStringList captions{QStringLiteral("Normal profile"), QStringLiteral("High profile"), QStringLiteral("iPod"),
                       QStringLiteral("iPod touch"), QStringLiteral("iPhone (old series)"), QStringLiteral("iPhone4"),
                       QStringLiteral("iPad"), QStringLiteral("Android Mid"), QStringLiteral("Android High"),
                       QStringLiteral("Apple TV"), QStringLiteral("Apple TV 2"), QStringLiteral("Apple TV 3"),
                       QStringLiteral("Custom profile")};
  captions << Profiles::BuiltInPresetCaptions();
  // A table with fewer texts than a complete file (the built-in English one)
  // keeps the designed captions.
  if (table.Texts.size() < LanguageTable::kCompleteCount) return captions;
  // Each pair is a profile index and a text's offset from SpanelStart: {4, 28} replaces "iPhone
  // (old series)". Profiles not listed, such as "iPod", keep their fixed captions.
  const std::pair<int, int> translated[] = {{0, 26}, {1, 27}, {4, 28}, {7, 29}, {8, 30}, {12, 31}};
  for (const auto& [profile, text] : translated)
    if (const auto caption = TextAt(table, table.SpanelStart, text)) captions[profile] = ShownText(*caption);
  // The smaller count bounds the loop: surplus texts are ignored, and a preset with a missing or
  // empty text keeps its caption.
  const int presetCaptions = std::min<int>(table.ProfileTexts.size(), Profiles::kBuiltInPresets.size());
  for (int n = 0; n < presetCaptions; ++n)
    if (!table.ProfileTexts.at(n).isEmpty())
      captions[Profiles::kFirstBuiltInPreset + n] = ShownText(table.ProfileTexts.at(n));
  return captions;
}
