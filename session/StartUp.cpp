/*
 * Prepares a run in one pass: a cleared log with its banner, the stored settings text, the
 * interface language, the settings, then the media library. The order matters, as the language is
 * looked up in the text just read, and its name is needed to load the settings.
 */
#include "session/StartUp.h"

#include "platform/Platform.h"
#include "probe/MediaInfoDll.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/StoredSettings.h"
#include "settings/StoredValues.h"

StartUp StartSession(const QString& appDir, const QString& dataDir, const QString& userLanguage, ActivityLog& log,
                     const LanguageErrorSink& onError) {
  StartUp start;
  log.Clear();
  for (const QString& line : LogBanner()) log.Add(line);
  start.IniText = StoredSettingsText(dataDir + SettingsFile::FileName());
  start.LanguageName = InterfaceLanguageName(
      Ini::Lookup(start.IniText, SettingsFile::Section(), QLatin1String(StoredValues::kLang.name)).value_or(QString()), userLanguage);
  start.Language = LoadInterfaceLanguage(appDir + QStringLiteral("languages/"), start.LanguageName, onError);
  start.Settings = LoadSettings(start.IniText, TrackLanguageNames(), start.LanguageName);
  start.MediaLibrary = Platform::MediaInfoLibrary(appDir);
  start.MediaLoaded = LoadMediaInfo(start.MediaLibrary);
  // A library that does not load ends nothing: the start goes on, and MediaLoaded tells the
  // caller.
  if (!start.MediaLoaded) log.Add(QStringLiteral(" ERROR while loading ") + start.MediaLibrary);
  return start;
}
