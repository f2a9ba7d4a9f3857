#include <QDir>
#include <algorithm>

#include "i18n/LanguageTable.h"

QString LanguageNameOf(const QStringList& lines, const QString& fileName) {
  if (lines.isEmpty()) return fileName.left(fileName.size() - 4);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (line.isEmpty() || line.startsWith(QLatin1Char('\''))) continue;
    if (line.compare(QLatin1String("[Language]"), Qt::CaseInsensitive) != 0) continue;
    // The line after the header is taken as it stands; when its value is
    // empty the search goes on after it.
    ++i;
    const QString name = i < lines.size() ? SplitKeyValue(lines.at(i)) : QString();
    if (!name.isEmpty()) return name;
  }
  return QString();
}

QList<LanguageEntry> ListLanguages(const QString& languagesDir) {
  QList<LanguageEntry> languages{{QStringLiteral("English"), QString()}};
  const QDir dir(languagesDir);
  if (!dir.exists()) return languages;
  // Hidden files are left out; "*.txt" matches ignoring case.
  const QStringList files =
      dir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QString& fileName : files) {
    QStringList lines;
    // A file that cannot be read ends the scan; what was found stays listed.
    if (!ReadLanguageFile(dir.filePath(fileName), &lines)) break;
    const QString name = LanguageNameOf(lines, fileName);
    if (name.isEmpty()) continue;
    const bool listed = std::any_of(languages.cbegin(), languages.cend(), [&](const LanguageEntry& entry) {
      return entry.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!listed) languages.append({name, fileName});
  }
  return languages;
}
