#include "i18n/NamedTexts.h"

namespace {

QHash<QString, QString>& Translated() {
  static QHash<QString, QString> translated;
  return translated;
}

}  // namespace

const QList<NamedTextEntry>& NamedTextTable() {
  static const QList<NamedTextEntry> table{
      {"line.waiting", "waiting"},
      {"line.converting", "converting"},
      {"line.converting-percent", "converting %1%"},
      {"line.done", "done"},
      {"line.failed", "failed"},
      {"line.skipped", "skipped"},
      {"list.add-files", "Add files..."},
      {"list.add-folder", "Add a folder..."},
      {"status.starting", "Starting..."},
      {"status.skip", "Skip this file"},
      {"status.stop", "Stop"},
      {"status.close", "Close"},
      {"cut.stop-before-start", "The end must come after the start."},
      {"queue.not-kept", "The conversion list cannot be kept for after a crash: %1"},
  };
  return table;
}

void UseNamedTexts(const QHash<QString, QString>& translated) { Translated() = translated; }

QString NamedText(const char* name) {
  const QString key = QString::fromLatin1(name);
  if (const auto found = Translated().constFind(key); found != Translated().constEnd()) return found.value();
  for (const NamedTextEntry& entry : NamedTextTable())
    if (qstrcmp(entry.Name, name) == 0) return QString::fromUtf8(entry.English);
  return key;
}
