#pragma once
// What every start works out before it converts anything, the window's and
// headless alike: the log's banner, the interface language, the stored
// settings as a value and the media library.

#include <QByteArray>
#include <QString>

#include "i18n/InterfaceLanguage.h"
#include "log/ActivityLog.h"
#include "model/FileSettings.h"

struct StartUp {
  QByteArray IniText;      // qv.ini as read (the first start's text when missing)
  QString LanguageName;    // the interface language chosen ("German")
  InterfaceLanguage Language;
  FileSettings Settings;   // the stored settings, with their rules applied
  QString MediaLibrary;    // the media library's path
  bool MediaLoaded = false;
};

// The start of a run of the program in appDir, its qv.ini in dataDir (both
// ending with "/"): the banner goes to the log; a language file that does
// not load is said through onError; a media library that does not load is
// logged. Reads only: what the start writes is the caller's.
StartUp StartSession(const QString& appDir, const QString& dataDir, const QString& userLanguage, ActivityLog& log,
                     const LanguageErrorSink& onError);
