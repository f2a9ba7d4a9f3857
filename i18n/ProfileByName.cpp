/*
 * Turns a given name into a profile index; a caption's position in its list is the index returned.
 */
#include "i18n/ProfileByName.h"

#include <QStringList>

#include "i18n/ProfileCaptions.h"
#include "settings/ProfileNames.h"

int ProfileNamed(const QString& given, const LanguageTable& table) {
  if (const int profile = Profiles::ProfileOfStableName(given); profile >= 0) return profile;
  // An empty table is below the complete count, so ProfileCaptions yields the English captions for
  // it.
  for (const QStringList& captions : {ProfileCaptions(LanguageTable()), ProfileCaptions(table)})
    for (int profile = 0; profile < captions.size(); ++profile)
      if (captions.at(profile).compare(given, Qt::CaseInsensitive) == 0) return profile;
  return -1;
}
