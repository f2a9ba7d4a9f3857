/*
 * Turns the lines of a language file into one flat list of texts plus the index where each
 * numbered section begins. A reader asks for text n of a section, and TextAt adds the two and
 * checks the range. Profile captions and named texts go to containers of their own, so they do not
 * count towards the total that LoadLanguageFile checks.
 */
#include "i18n/LanguageTable.h"

#include <QFileInfo>

namespace {

struct Section {
  const char* header;
  // The table field that receives the section's start, so one loop can serve all five headers.
  int LanguageTable::*start;
};

constexpr Section kSections[] = {
    {"[GENERAL]", &LanguageTable::GeneralStart}, {"[CLIST]", &LanguageTable::ClistStart},
    {"[SPANEL]", &LanguageTable::SpanelStart},   {"[VCPANEL]", &LanguageTable::VcpanelStart},
    {"[OPENSAVE]", &LanguageTable::OpensaveStart},
};

}  // namespace

std::optional<QString> TextAt(const LanguageTable& table, int start, int n) {
  // Added in 64 bits, so a large start and n cannot overflow int before the range check.
  const qint64 index = qint64(start) + n;
  if (index < 0 || index >= table.Texts.size()) return std::nullopt;
  return table.Texts.at(index);
}

QString SplitKeyValue(const QString& line) {
  // Only the first "=" separates, so "3=a=b" gives "a=b".
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  QString value = equals < 0 ? line : line.mid(equals + 1);
  value.replace(QLatin1Char('|'), QChar(13));
  return value;
}

void ParseLanguageSections(LanguageTable& table, const QStringList& lines) {
  if (lines.isEmpty()) return;
  table.Texts.clear();
  table.ProfileTexts.clear();
  table.NamedTexts.clear();
  bool inProfiles = false;
  bool inNamed = false;
  // The first line is the file's "[Language]" header by convention and is
  // never read, whatever it holds.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (line.isEmpty() || line.startsWith(QLatin1Char('\''))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      inProfiles = line.compare(QLatin1String("[PROFILES]"), Qt::CaseInsensitive) == 0;
      inNamed = line.compare(QLatin1String("[TEXTS]"), Qt::CaseInsensitive) == 0;
      // A section starts at the number of texts stored so far: after 3 language values and 8
      // general texts, "[CLIST]" starts at 11. An unknown header sets no start, and the lines
      // after it still go to Texts.
      for (const Section& section : kSections)
        if (line.compare(QLatin1String(section.header), Qt::CaseInsensitive) == 0)
          table.*section.start = static_cast<int>(table.Texts.size());
      continue;
    }
    const QString value = SplitKeyValue(line);
    if (inNamed) {
      const qsizetype equals = line.indexOf(QLatin1Char('='));
      // A line without "=" or without a name before it is dropped, and a repeated name keeps its
      // last text.
      if (equals > 0 && !value.isEmpty()) table.NamedTexts.insert(line.left(equals).trimmed(), value);
      continue;
    }
    // An empty caption keeps its place, so the captions after it still
    // reach their own profiles.
    if (inProfiles)
      table.ProfileTexts.append(value);
    else if (!value.isEmpty())
      table.Texts.append(value);
  }
}

void LoadDefaultLanguage(LanguageTable& table) { ParseLanguageSections(table, DefaultLanguageLines()); }

void LoadLanguageFile(LanguageTable& table, const QString& path, const LanguageErrorSink& onError) {
  if (!QFileInfo(path).isFile()) {
    LoadDefaultLanguage(table);
    return;
  }
  QStringList lines;
  const bool read = ReadLanguageFile(path, &lines);
  // A failed read leaves the table untouched, so its old texts could still number 79; the check
  // below therefore tests the read as well as the count.
  if (read) ParseLanguageSections(table, lines);
  // An unreadable file must not leave the previous table looking complete.
  if (!read || table.Texts.size() != LanguageTable::kCompleteCount) {
    if (onError) onError(QString::fromLatin1(kLanguageErrorMessage));
    // This also sets all five section starts again, which a rejected file may have moved.
    LoadDefaultLanguage(table);
  }
}
