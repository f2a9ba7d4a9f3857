#pragma once
// The texts the program shows that came after the numbered sections of the
// language files: each has a name and its English text here, and its
// translation under that name in a language file's section "[TEXTS]". A
// language file without the section, or without a name, still loads; those
// texts then stay English.

#include <QHash>
#include <QList>
#include <QString>

struct NamedTextEntry {
  const char* Name;
  const char* English;  // "%1" and the like are filled in by the caller
};

// Every named text, in the order the language files list them.
const QList<NamedTextEntry>& NamedTextTable();

// The translations shown from now on (a language file's [TEXTS] section).
void UseNamedTexts(const QHash<QString, QString>& translated);

// The text of a name in the interface language, else its English text. A
// name missing from the table is a programming error: it gives the name.
QString NamedText(const char* name);

// The English text of a name, whatever the interface language: log.txt and
// headless runs say things in English.
QString EnglishText(const char* name);

// A reason a file failed, as the log has it in English, in the interface
// language: one of the "reason." texts (with its number filled in again), or
// as it is when it is none of them (the encoder's own words).
QString ShownReason(const QString& englishReason);

// A message the core made for a person in English (the runner's boxes and
// its lines of a failed run), in the interface language, line by line: each
// one of the "message." or "reason." texts, with what fills its places shown
// so in turn ("Error: no video track." gives "Fehler: keine Videospur."), or
// as it is when it is none of them (the encoder's own words).
QString ShownMessage(const QString& englishMessage);
