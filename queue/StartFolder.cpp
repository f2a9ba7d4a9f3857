/*
 * Takes the first candidate that is a folder on disk now, so one deleted or unplugged since is
 * passed over.
 */
#include "queue/StartFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString OpenDialogStartFolder(const QString& lastChosen) {
  if (!lastChosen.isEmpty() && QFileInfo(lastChosen).isDir()) return lastChosen;
  const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  if (!videos.isEmpty() && QFileInfo(videos).isDir()) return videos;
  return QDir::homePath();
}
