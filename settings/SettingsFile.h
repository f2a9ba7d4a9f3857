#pragma once
// The settings file's name, section and the text it is created from.

#include <QString>
#include <QStringList>

namespace SettingsFile {
inline QString FileName() { return QStringLiteral("qv.ini"); }
inline QString Section() { return QStringLiteral("Quillvane"); }
// The 21 lines written when the file does not exist.
QStringList DefaultLines();
}  // namespace SettingsFile
