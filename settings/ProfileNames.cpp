/*
 * Looks up kProfileNames in both directions: by index after a range check, and by name with a scan
 * from the first profile.
 */
#include "settings/ProfileNames.h"

namespace Profiles {

QString StableName(int profile) {
  // The range is checked before the cast, which would turn a negative index into a huge one.
  return profile >= 0 && profile < kProfileCount
             ? QString::fromLatin1(kProfileNames[static_cast<std::size_t>(profile)].Name)
             : QString();
}

QString Purpose(int profile) {
  return profile >= 0 && profile < kProfileCount
             ? QString::fromLatin1(kProfileNames[static_cast<std::size_t>(profile)].Purpose)
             : QString();
}

int ProfileOfStableName(const QString& name) {
  for (int profile = 0; profile < kProfileCount; ++profile)
    if (name.compare(QLatin1String(kProfileNames[static_cast<std::size_t>(profile)].Name), Qt::CaseInsensitive) == 0)
      return profile;
  return -1;
}

}  // namespace Profiles
