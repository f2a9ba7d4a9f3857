#include "i18n/NamedTexts.h"

#include <QRegularExpression>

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
      {"line.failed-reason", "failed: %1"},
      {"list.add-files", "Add files..."},
      {"list.add-folder", "Add a folder..."},
      {"status.starting", "Starting..."},
      {"status.skip", "Skip this file"},
      {"status.stop", "Stop"},
      {"status.close", "Close"},
      {"cut.stop-before-start", "The end must come after the start."},
      {"cut.start-after-end", "The start must come before the file's end."},
      {"queue.not-kept", "The conversion list cannot be kept for after a crash: %1"},
      {"queue.left-over", "The last conversion did not end: %1 file(s) were left to convert. Put them back in the conversion list?"},
      {"queue.left-out", "Left out:"},
      {"queue.unreadable", "The last conversion did not end, and its list of files cannot be read: %1."},
      {"queue.none-back", "The last conversion did not end, and none of its files can be put back."},
      {"status.finished", "Conversion finished"},
      {"progress.file-of-batch", "File %1 of %2: %3"},
      {"progress.file-percent", "%1 % of this file"},
      {"progress.time-left", "%1 - about %2 left"},
      {"progress.batch-time-left", "%1 - about %2 left for the batch"},
      {"summary.converted-one", "1 file converted"},
      {"summary.converted", "%1 files converted"},
      {"summary.failed", ", %1 failed"},
      {"summary.skipped", ", %1 skipped"},
      {"summary.more", "and %1 more, marked in the list"},
      {"summary.output-folder", "Output folder: %1"},
      {"summary.output-folders", "Output in %1 folders:"},
      {"summary.folders", "%1 folders:"},
      {"summary.open-folder", "Open folder"},
      {"summary.open-folders", "Open folders"},
      {"reason.cannot-open", "the file cannot be opened"},
      {"reason.not-a-video", "not a video the media library can read"},
      {"reason.no-video-track", "no video track"},
      {"reason.unsupported-extension", "an unsupported extension"},
      {"reason.sample-too-short", "too short to make a sample"},
      {"reason.encoder-not-started", "the encoder could not be started"},
      {"reason.log-not-written", "log.txt could not be written"},
      {"reason.output-name-too-long", "the output name is too long for the file system"},
      {"reason.encoder-crashed", "the encoder crashed (exit code %1)"},
      {"reason.encoder-exit", "the encoder ended with exit code %1"},
      {"reason.output-incomplete", "the output is incomplete"},
      {"names.not-utf8", "These files were left out: their names are not UTF-8 text, so they cannot be opened (%1 stands for what could not be read). Rename them and add them again."},
  };
  return table;
}

void UseNamedTexts(const QHash<QString, QString>& translated) { Translated() = translated; }

QString NamedText(const char* name) {
  const auto found = Translated().constFind(QString::fromLatin1(name));
  return found != Translated().constEnd() ? found.value() : EnglishText(name);
}

QString EnglishText(const char* name) {
  for (const NamedTextEntry& entry : NamedTextTable())
    if (qstrcmp(entry.Name, name) == 0) return QString::fromUtf8(entry.English);
  return QString::fromLatin1(name);
}

QString ShownReason(const QString& englishReason) {
  for (const NamedTextEntry& entry : NamedTextTable()) {
    if (qstrncmp(entry.Name, "reason.", 7) != 0) continue;
    const QString english = QString::fromUtf8(entry.English);
    if (!english.contains(QLatin1String("%1"))) {
      if (english == englishReason) return NamedText(entry.Name);
      continue;
    }
    const QStringList around = english.split(QLatin1String("%1"));
    const QString pattern = QRegularExpression::escape(around.value(0)) + QLatin1String("(.+)") +
                            QRegularExpression::escape(around.value(1));
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(englishReason);
    if (match.hasMatch()) return NamedText(entry.Name).arg(match.captured(1));
  }
  return englishReason;
}
