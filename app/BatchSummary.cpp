#include "app/BatchSummary.h"

#include <QFileInfo>
#include <algorithm>

void BatchTally::Add(const QString& file, FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      ++Converted;
      break;
    case FileOutcome::Failed:
      ++Failed;
      break;
    case FileOutcome::Skipped:
      ++Skipped;
      break;
  }
  LastFailed = outcome == FileOutcome::Failed;
  const QString folder = QFileInfo(file).absolutePath();
  if (!Folders.contains(folder)) Folders << folder;
}

QString BatchSummaryText(const BatchTally& tally) {
  QString text = tally.Converted == 1 ? QStringLiteral("1 file converted")
                                      : QStringLiteral("%1 files converted").arg(tally.Converted);
  if (tally.Failed > 0) text += QStringLiteral(", %1 failed").arg(tally.Failed);
  if (tally.Skipped > 0) text += QStringLiteral(", %1 skipped").arg(tally.Skipped);
  return text;
}

QString CommonFolder(const QStringList& folders) {
  if (folders.isEmpty()) return QString();
  QStringList common = folders.first().split(QLatin1Char('/'));
  for (const QString& folder : folders) {
    const QStringList parts = folder.split(QLatin1Char('/'));
    const auto shared = std::mismatch(common.begin(), common.begin() + std::min(common.size(), parts.size()),
                                      parts.begin());
    common.erase(shared.first, common.end());
  }
  const QString joined = common.join(QLatin1Char('/'));
  return joined.isEmpty() ? QStringLiteral("/") : joined;
}
