/*
 * Builds a text table of the profiles in two passes: the first measures the widest name and
 * caption, the second pads each line to those widths.
 */
#include "app/ProfileListing.h"

#include <algorithm>

#include "encode/EncoderCapabilities.h"
#include "i18n/ProfileCaptions.h"
#include "settings/ProfileNames.h"

QStringList ProfileListLines(const QStringList& encoders) {
  // Needs a caption for each profile, since at() must not be given an index past the end.
  const QStringList captions = ProfileCaptions(LanguageTable());
  qsizetype nameWidth = 0, captionWidth = 0;
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile) {
    nameWidth = std::max(nameWidth, Profiles::StableName(profile).size());
    captionWidth = std::max(captionWidth, captions.at(profile).size());
  }
  QStringList lines;
  for (int profile = 0; profile < Profiles::kProfileCount; ++profile) {
    // With a longest name of 12 characters, each caption starts after 14.
    QString line = Profiles::StableName(profile).leftJustified(nameWidth + 2) +
                   captions.at(profile).leftJustified(captionWidth + 2) + Profiles::Purpose(profile);
    const QString missing = MissingEncoder(profile, encoders);
    if (!missing.isEmpty()) line += QStringLiteral("  (unavailable: this HandBrakeCLI offers no %1)").arg(missing);
    lines << line;
  }
  return lines;
}
