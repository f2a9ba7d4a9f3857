#pragma once
// The stored settings as a value: qv.ini's text read into the settings a new
// file converts with, and the keys written back when a person changed them.
// Reading never writes; the only writes are those of SaveChangedSettings.

#include <QByteArray>
#include <QList>
#include <QPair>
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

// The stored text of each key a person can change, in the file's table
// order; empty for a value that is none (no codec, no bitrate choice).
QList<QPair<const char*, QString>> StoredTexts(const FileSettings& settings);

// The keys a start writes because applying the stored settings changed
// them: each key of a check box, choice group or spin whose text for the
// loaded value differs from the file's own text (a missing key included),
// as a click on that control would write it. A first start so adds
// "KeepAllAudio=1"; a stored profile that sets MP4 stores "Format=mp4".
QList<QPair<QString, QString>> StartUpKeys(const QByteArray& iniText, const FileSettings& loaded);

// Writes the keys in order. Returns false and fills *error on the first
// write the system refuses; the keys before it are written.
bool WriteKeys(IniFile& ini, const QList<QPair<QString, QString>>& keys, QString* error);
