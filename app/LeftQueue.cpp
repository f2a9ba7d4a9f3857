#include <QFile>

#include "log/ActivityLog.h"
#include "app/MainWindow.h"
#include "queue/QueueFile.h"

// A batch that never ended left its queue file (app/QueueKeeper.h).

namespace {

constexpr int kNamesShown = 10;

QString Question(const std::vector<VideoItem>& items) {
  QStringList names;
  for (const VideoItem& item : items) {
    if (names.size() == kNamesShown) {
      names << QStringLiteral("...");
      break;
    }
    names << item.FileName;
  }
  return QStringLiteral("The last conversion did not end: %1 file(s) were left to convert. Put them back in the "
                        "conversion list?\n\n%2")
      .arg(items.size())
      .arg(names.join(QLatin1Char('\n')));
}

}  // namespace

void MainWindow::OfferLeftQueue() {
  const QString path = DataDir + QueueFileName();
  if (!QFile::exists(path)) return;
  const std::vector<VideoItem> items = ReadQueueFile(path);
  // An output the crash left unfinished was created by this program under a
  // name that was free: it goes, so the file's next conversion gets it.
  for (const VideoItem& item : items)
    if (!item.PartialOutput.isEmpty() && QFile::remove(item.PartialOutput))
      Log(TimeOfDay() + QStringLiteral(": Removed the unfinished output ") + item.PartialOutput);
  // Asked once: put back or not, the file has done its work. The files put
  // back wait for Convert.
  if (!items.empty() && Ui->AskYesNo(this, Question(items))) {
    // Each file as the list takes any file (one that is gone is left out),
    // then with the settings and cut range it had.
    for (const VideoItem& item : items)
      if (AddVideoFile(item.FileName)) List.SetSettings(item.FileName, item.Settings);
    RefreshFileList();
  }
  QFile::remove(path);
}
