/*
 * Counts how each file of a batch ended and words the result. BatchTally::Add gathers the counts,
 * the folders and the files not converted; BatchEndText puts the line of BatchSummaryText first,
 * then those files and folders. The last two functions work from the folders alone.
 */
#include "session/BatchSummary.h"

#include <QFileInfo>

#include "i18n/NamedTexts.h"

namespace {

// More lines would make the summary taller than a screen; the list keeps
// every one.
constexpr int kNotConvertedShown = 10;

}  // namespace

void BatchTally::Add(const QString& file, FileOutcome outcome, const QString& reason) {
  switch (outcome) {
    case FileOutcome::Converted: {
      ++Converted;
      const QString folder = QFileInfo(file).absolutePath();
      if (!Folders.contains(folder)) Folders << folder;
      return;
    }
    case FileOutcome::Failed:
      ++Failed;
      break;
    case FileOutcome::Skipped:
      ++Skipped;
      break;
  }
  // Reached by failed and skipped files only, as the Converted case returns above.
  NotConvertedFiles << NotConverted{file, outcome, reason};
}

LineState LineStateOf(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      return LineState::Done;
    case FileOutcome::Failed:
      return LineState::Failed;
    case FileOutcome::Skipped:
      return LineState::Skipped;
  }
  return LineState::Listed;
}

QString BatchSummaryText(const BatchTally& tally) {
  // Exactly one has a text of its own that takes no number; zero goes through the other, filled
  // with 0.
  QString text = tally.Converted == 1 ? NamedText("summary.converted-one")
                                      : NamedText("summary.converted").arg(tally.Converted);
  if (tally.Failed > 0) text += NamedText("summary.failed").arg(tally.Failed);
  if (tally.Skipped > 0) text += NamedText("summary.skipped").arg(tally.Skipped);
  return text;
}

QString BatchEndText(const BatchTally& tally) {
  QStringList parts{BatchSummaryText(tally)};
  QStringList lines;
  for (const BatchTally::NotConverted& file : tally.NotConvertedFiles.mid(0, kNotConvertedShown))
    lines << ListLineText(QFileInfo(file.File).fileName(), LineStateOf(file.Outcome), -1, file.Reason);
  // With 13 files not converted, ten get a line and more is 3; with ten or fewer it is zero or
  // negative and no line is added.
  if (const auto more = tally.NotConvertedFiles.size() - kNotConvertedShown; more > 0)
    lines << NamedText("summary.more").arg(more);
  if (!lines.isEmpty()) parts << lines.join(QLatin1Char('\n'));
  if (tally.Folders.size() == 1)
    parts << NamedText("summary.output-folder").arg(tally.Folders.first());
  else if (tally.Folders.size() > 1)
    parts << (QStringList{NamedText("summary.output-folders").arg(tally.Folders.size())} + tally.Folders)
                 .join(QLatin1Char('\n'));
  // A part is added only when it has content, so an absent one leaves no gap between the blank
  // lines.
  return parts.join(QStringLiteral("\n\n"));
}

QString OutputFoldersText(const QStringList& folders) {
  // value(0) gives an empty string for an empty list, where first() would need an element.
  if (folders.size() < 2) return folders.value(0);
  return (QStringList{NamedText("summary.folders").arg(folders.size())} + folders).join(QLatin1Char('\n'));
}

QString OpenFolderCaption(int folders) {
  if (folders == 0) return QString();
  return NamedText(folders == 1 ? "summary.open-folder" : "summary.open-folders");
}
