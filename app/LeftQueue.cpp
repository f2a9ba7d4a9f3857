#include <QFile>
#include <QFileInfo>
#include <optional>

#include "app/MainWindow.h"
#include "encode/EncoderCapabilities.h"
#include "encode/EncoderListCache.h"
#include "i18n/InterfaceLanguage.h"
#include "i18n/NamedTexts.h"
#include "log/ActivityLog.h"
#include "platform/Platform.h"
#include "queue/QueueFile.h"
#include "queue/UnfinishedOutput.h"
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
  const QString path = DataDir + QueueFileName();
  if (!QFile::exists(path)) {
    QFile::remove(WritingFilePath(path));  // of a crash before the list was first written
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
  const OwnOutputTest finished = OutputMarks(StateDir).Test();
  for (const VideoItem& item : reading.Items)
    if (!item.PartialOutput.isEmpty() && RemoveUnfinishedOutput(item.PartialOutput, finished))
      Log(TimeOfDay() + QStringLiteral(": Removed the unfinished output ") + item.PartialOutput);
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
  QFile::remove(path);
  QFile::remove(WritingFilePath(path));
}
