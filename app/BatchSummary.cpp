/*
 * Counts how each file of a batch ended and turns the counts into the texts shown afterwards. Add
 * feeds the tally one file at a time; BatchSummaryText gives the counts on one line, and
 * BatchEndText puts the files not converted and the output folders under it. The text functions
 * only read the tally.
 */
#include "app/BatchSummary.h"

#include <QFileInfo>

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
  // Only failed and skipped files get here, as a converted one has returned above.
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
  // Reached only by a value that is none of the enumerators; with no default case, a compiler can
  // warn when a new outcome is not handled.
  return LineState::Listed;
}

QString BatchSummaryText(const BatchTally& tally) {
  QString text = tally.Converted == 1 ? QStringLiteral("1 file converted")
                                      : QStringLiteral("%1 files converted").arg(tally.Converted);
  if (tally.Failed > 0) text += QStringLiteral(", %1 failed").arg(tally.Failed);
  if (tally.Skipped > 0) text += QStringLiteral(", %1 skipped").arg(tally.Skipped);
  return text;
}

QString BatchEndText(const BatchTally& tally) {
  QStringList parts{BatchSummaryText(tally)};
  QStringList lines;
  // With 13 files not converted, ten are named and "and 3 more" follows; with exactly ten, that
  // line is left out.
  for (const BatchTally::NotConverted& file : tally.NotConvertedFiles.mid(0, kNotConvertedShown))
    lines << ListLineText(QFileInfo(file.File).fileName(), LineStateOf(file.Outcome), -1, file.Reason);
  if (const auto more = tally.NotConvertedFiles.size() - kNotConvertedShown; more > 0)
    lines << QStringLiteral("and %1 more, marked in the list").arg(more);
  if (!lines.isEmpty()) parts << lines.join(QLatin1Char('\n'));
  if (tally.Folders.size() == 1)
    parts << QStringLiteral("Output folder: %1").arg(tally.Folders.first());
  else if (tally.Folders.size() > 1)
    parts << QStringLiteral("Output in %1 folders:\n%2").arg(tally.Folders.size()).arg(tally.Folders.join(QLatin1Char('\n')));
  return parts.join(QStringLiteral("\n\n"));
}

QString OutputFoldersText(const QStringList& folders) {
  // For an empty list value(0) gives an empty string, where first() would need an element.
  if (folders.size() < 2) return folders.value(0);
  return QStringLiteral("%1 folders:\n%2").arg(folders.size()).arg(folders.join(QLatin1Char('\n')));
}

QString OpenFolderCaption(int folders) {
  if (folders == 0) return QString();
  return folders == 1 ? QStringLiteral("Open folder") : QStringLiteral("Open folders");
}
