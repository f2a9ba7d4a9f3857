/*
 * Deletes a leftover output only after a chain of checks, each of which ends with its own result,
 * so the first that applies is the one reported. The log line is then made from that result.
 */
#include "queue/UnfinishedOutput.h"

#include <QFileInfo>

#include "platform/CreatedFiles.h"

UnfinishedRemoval RemoveUnfinishedOutput(const QString& path, const CreatedFile& created, const OutputMarks& marks,
                                         const OwnOutputTest& finished) {
  const QFileInfo file(path);
  // exists() follows a link, so a link whose target is gone needs the second test; it is still
  // something under the name.
  if (!file.exists() && !file.isSymLink()) return UnfinishedRemoval::Gone;
  if (!created.IsRecorded()) return UnfinishedRemoval::NotRecorded;
  if (!IsCreatedFile(path, created)) return UnfinishedRemoval::NotTheFileCreated;
  // Asked before the mark, so a completed output without a mark counts as finished and gives no
  // log line.
  if (finished(path)) return UnfinishedRemoval::Finished;
  // The numbers of a file removed by hand can come back with a new file.
  if (created.Marked && !marks.BeingWritten(path)) return UnfinishedRemoval::NotTheFileCreated;
  return RemoveCreatedFile(path, created) ? UnfinishedRemoval::Removed : UnfinishedRemoval::Refused;
}

QString UnfinishedOutputLogLine(const QString& path, UnfinishedRemoval removal) {
  switch (removal) {
    case UnfinishedRemoval::Removed:
      return QStringLiteral("Removed the unfinished output ") + path;
    case UnfinishedRemoval::NotRecorded:
      return QStringLiteral("Not removed, as the record does not say which file the program created (it comes from an "
                            "earlier version or a hand): ") +
             path;
    case UnfinishedRemoval::NotTheFileCreated:
      return QStringLiteral("Not removed, as it is not the file the program created: ") + path;
    case UnfinishedRemoval::Refused:
      return QStringLiteral("Could not remove the unfinished output ") + path;
    case UnfinishedRemoval::Gone:
    case UnfinishedRemoval::Finished:
      break;
  }
  return QString();
}
