#pragma once
// The stored settings as a value: qv.ini's text read into the settings a new
// file converts with, and the keys written back when a person changed them.
// Reading never writes; the only writes are those of SaveChangedSettings.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "model/FileSettings.h"

class IniFile;

// The settings value of qv.ini's text. Each key takes its documented value
// when missing and its fallback when unexpected; the rules that tie keys
// together apply on the value: a ticked "Original bitrate" unticks "Auto",
// and the stored profile's set-up is applied last. languageNames are the
// audio and subtitle language choices; interfaceLanguage (see
// InterfaceLanguageName) picks the default ones.
FileSettings LoadSettings(const QByteArray& iniText, const QStringList& languageNames,
                          const QString& interfaceLanguage);

// The file's text, or the text a missing file is created from.
QByteArray StoredSettingsText(const QString& iniPath);

// Writes the keys whose stored text differs between before and after, in the
// order of the file's table. Returns false and fills *error on the first
// write the system refuses; the keys before it are written.
bool SaveChangedSettings(IniFile& ini, const FileSettings& before, const FileSettings& after, QString* error);

// The value after a person's edit on a panel that showed `shown` (which may
// be a file's settings rather than the person's own) became `edited`: the
// fields the edit changed are taken into `current`, the others stay.
FileSettings TakeEdit(FileSettings current, const FileSettings& shown, const FileSettings& edited);
