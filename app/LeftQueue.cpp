#include <QFile>
#include <QFileInfo>
#include <optional>

#include "app/MainWindow.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "i18n/InterfaceLanguage.h"
#include "i18n/NamedTexts.h"
#include "log/ActivityLog.h"
#include "platform/OwnerLock.h"
#include "platform/Platform.h"
#include "queue/AnsweredQueue.h"
#include "queue/QueueFile.h"
#include "queue/UnfinishedOutput.h"
#include "session/RunRecord.h"
#include "settings/StoredSettings.h"

// A batch that never ended left its queue file (session/QueueKeeper.h).

namespace {

constexpr int kNamesShown = 10;
// A name shown is cut in its middle beyond this many characters: a damaged
// file may hold a name of any length.
constexpr int kLongestNameShown = 200;

QString Shown(const QString& name) {
  if (name.size() <= kLongestNameShown) return name;
  return name.left(kLongestNameShown / 2) + QStringLiteral("…") + name.right(kLongestNameShown / 2);
}

QString NameList(const QStringList& names) {
  QStringList shown;
  for (const QString& name : names) {
    if (shown.size() == kNamesShown) {
      shown << QStringLiteral("...");
      break;
    }
    shown << Shown(name);
  }
  return shown.join(QLatin1Char('\n'));
}

QString LeftOutText(const QStringList& leftOut) {
  return leftOut.isEmpty() ? QString()
                           : QStringLiteral("\n\n") + NamedText("queue.left-out") + QLatin1Char('\n') + NameList(leftOut);
}

QString Question(const QueueReading& reading) {
  QStringList names;
  for (const VideoItem& item : reading.Items) names << item.FileName;
  return NamedText("queue.left-over").arg(reading.Items.size()) + QStringLiteral("\n\n") + NameList(names) +
         LeftOutText(reading.LeftOut);
}

}  // namespace

void MainWindow::OfferLeftQueue() {
  const OutputMarks marks(StateDir);
  for (const QString& line : ClearEndedRuns(StateDir, marks)) Log(TimeOfDay() + QStringLiteral(": ") + line);
  const QString path = DataDir + QueueFileName();
  // The queue of a window still running (one whose start could not reach
  // it) is that window's: neither offered nor cleaned here.
  if (!Core->KeptQueue.Owns() && OwnerLock::HeldElsewhere(DataDir + QueueLockName())) {
    if (QFile::exists(path))
      Log(TimeOfDay() + QStringLiteral(": The conversion list %1 belongs to another window that is running; it is "
                                       "left to it.")
                            .arg(path));
    return;
  }
  if (!QFile::exists(path)) {
    QFile::remove(WritingFilePath(path));  // of a crash before the list was first written
    return;
  }
  const QByteArray stamp = QueueFileStamp(path);
  if (WasAnswered(StateDir, stamp)) {
    Log(TimeOfDay() + QStringLiteral(": The last conversion's list %1 was answered at an earlier start but could not "
                                     "be removed; it is not asked about again.")
                          .arg(path));
    return;
  }
  // Held to what this start would read from qv.ini and use.
  QueueFileRules rules;
  rules.Missing = LoadSettings(QByteArray(), TrackLanguageNames(), InterfaceLanguage);
  std::optional<QStringList> encoders;
  rules.ProfileUsable = [&](int profile) {
    if (MissingEncoder(profile, {}).isEmpty()) return true;
    if (!encoders)
      encoders = Capabilities->IsKnown()
                     ? Capabilities->VideoEncoders()
                     : KnownVideoEncoders(Platform::EncoderProgram(AppDir), StateDir + EncoderListFileName());
    return MissingEncoder(profile, *encoders).isEmpty();
  };
  rules.SourceExists = [](const QString& file) { return QFileInfo(file).isFile(); };
  const QueueReading reading = ReadQueueFile(path, rules);
  if (!reading.Unreadable.isEmpty()) {
    Log(TimeOfDay() + QStringLiteral(": ") + EnglishText("queue.unreadable").arg(reading.Unreadable));
    Ui->ShowNotice(this, NamedText("queue.unreadable").arg(reading.Unreadable));
  }
  for (const QString& leftOut : reading.LeftOut)
    Log(TimeOfDay() + QStringLiteral(": Left out of the last conversion's list: ") + leftOut);
  // An output the crash left unfinished was created by this program under a
  // name that was free: it goes, so the file's next conversion gets it.
  const OwnOutputTest finished = marks.FinishedTest();
  for (const VideoItem& item : reading.Items) {
    if (item.PartialOutput.isEmpty()) continue;
    const QString line = UnfinishedOutputLogLine(
        item.PartialOutput, RemoveUnfinishedOutput(item.PartialOutput, item.PartialOutputCreated, marks, finished));
    if (!line.isEmpty()) Log(TimeOfDay() + QStringLiteral(": ") + line);
  }
  // Asked once: put back or not, the file has done its work. The files put
  // back wait for Convert.
  if (!reading.Items.empty()) {
    if (Ui->AskYesNo(this, Question(reading))) {
      // Each file as the list takes any file, then with the settings and cut
      // range it had.
      for (const VideoItem& item : reading.Items)
        if (AddVideoFile(item.FileName)) List.SetSettings(item.FileName, item.Settings);
      RefreshFileList();
    }
  } else if (!reading.LeftOut.isEmpty()) {
    Ui->ShowNotice(this, NamedText("queue.none-back") + LeftOutText(reading.LeftOut));
  }
  QFile::remove(WritingFilePath(path));
  QFile queue(path);
  if (queue.remove() || !queue.exists()) return;
  // A read-only settings folder: the answer is remembered instead.
  QString error;
  const bool remembered = RememberAnswered(StateDir, stamp, &error);
  Log(TimeOfDay() +
      QStringLiteral(": The last conversion's list %1 could not be removed (%2); ").arg(path, queue.errorString()) +
      (remembered
           ? QStringLiteral("it is not asked about again.")
           : QStringLiteral("nor can the answer be remembered (%1), so it is asked about at the next start.").arg(error)));
}
