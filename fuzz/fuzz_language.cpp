// Arbitrary bytes as a language file: decoded into lines, parsed into the
// table, loaded from disk and listed from a languages folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "i18n/LanguageTable.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every text of every section, read the way the window reads them.
void ReadAllSections(const LanguageTable& table) {
  for (int start : {table.GeneralStart, table.ClistStart, table.SpanelStart, table.VcpanelStart, table.OpensaveStart})
    for (int n = 0; n < 60; ++n)
      if (const auto text = TextAt(table, start, n)) Check(!text->isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory when possible: rewriting a file on ext4 forces a disk flush.
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qv-fuzz-XXXXXX")
                                                                     : QDir::tempPath() + QStringLiteral("/qv-fuzz-XXXXXX"));
  static const QString folder = dir.path() + QStringLiteral("/languages/");
  static const QString path = folder + QStringLiteral("Fuzz.txt");
  static const bool made = QDir().mkpath(folder);
  Check(made);
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  const QStringList lines = DecodeLanguageFile(bytes);
  for (const QString& line : lines) Check(!SplitKeyValue(line).contains(QLatin1Char('|')));

  LanguageTable table;
  ParseLanguageSections(table, lines);
  for (const QString& text : table.Texts) Check(!text.isEmpty() && !text.contains(QLatin1Char('|')));
  for (int start : {table.GeneralStart, table.ClistStart, table.SpanelStart, table.VcpanelStart, table.OpensaveStart})
    Check(start >= 0 && start <= table.Texts.size());
  ReadAllSections(table);

  QFile file(path);
  Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
  file.close();
  LanguageTable loaded;
  bool reported = false;
  LoadLanguageFile(loaded, path, [&](const QString&) { reported = true; });
  Check(loaded.Texts.size() == (reported ? 78 : LanguageTable::kCompleteCount));
  ReadAllSections(loaded);

  const QList<LanguageEntry> languages = ListLanguages(folder);
  Check(!languages.isEmpty() && languages.first().Name == QLatin1String("English"));
  Check(languages.size() <= 2);
  return 0;
}
