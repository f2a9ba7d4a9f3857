#include <QFile>

#include "app/qvmainf.h"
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

void TForm1::OfferLeftQueue() {
  const QString path = DataDir + QueueFileName();
  if (!QFile::exists(path)) return;
  const std::vector<VideoItem> items = ReadQueueFile(path);
  // Asked once: put back or not, the file has done its work.
  if (!items.empty() && Ui->AskYesNo(this, Question(items))) {
    // Each file as the list takes any file (one that is gone is left out),
    // then with the settings and cut range it had.
    for (const VideoItem& item : items)
      if (AddVideoFile(item.FileName)) VideoAt(IndexOfVideoFile(item.FileName)).Settings = item.Settings;
    RefreshFileList();
  }
  QFile::remove(path);
}
