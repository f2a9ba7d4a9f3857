#include "queue/QueueFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "encode/OutputArgs.h"
#include "model/SettingsFields.h"
#include "queue/QueuedSettings.h"
#include "queue/WritingNotes.h"
#include "settings/SafeWrite.h"
#include "settings/StateFile.h"

namespace {

const QLatin1String kMarker("quillvane-queue");
constexpr int kVersion = 1;

QJsonObject SettingsObject(const FileSettings& settings) {
  QJsonObject object;
  for (const auto& field : kNumberFields) object.insert(QLatin1String(field.Name), settings.*field.Member);
  for (const auto& field : kFlagFields) object.insert(QLatin1String(field.Name), settings.*field.Member);
  for (const auto& field : kTextFields) object.insert(QLatin1String(field.Name), settings.*field.Member);
  return object;
}

// The settings of an entry; one that is missing or of another type is
// missing's, as a key missing from qv.ini.
FileSettings SettingsOf(const QJsonObject& object, const FileSettings& missing) {
  FileSettings settings = missing;
  settings.Cut.reset();
  for (const auto& field : kNumberFields) {
    const QJsonValue value = object.value(QLatin1String(field.Name));
    if (value.isDouble()) settings.*field.Member = value.toInt(settings.*field.Member);
  }
  for (const auto& field : kFlagFields) {
    const QJsonValue value = object.value(QLatin1String(field.Name));
    if (value.isBool()) settings.*field.Member = value.toBool();
  }
  for (const auto& field : kTextFields) {
    const QJsonValue value = object.value(QLatin1String(field.Name));
    if (value.isString()) settings.*field.Member = value.toString();
  }
  // The panel only ever sets a full path: anything else is missing's, as in qv.ini.
  if (!settings.OutputFolder.isEmpty() && !QDir::isAbsolutePath(settings.OutputFolder))
    settings.OutputFolder = missing.OutputFolder;
  return settings;
}

// The most the cut window's "hh:mm:ss" fields hold: 99:99:99.
constexpr int kLatestCutSecond = 99 * 3600 + 99 * 60 + 99;

// -1 for anything but a whole number from 0 to kLatestCutSecond.
int Seconds(const QJsonValue& value) {
  if (!value.isDouble()) return -1;
  const double number = value.toDouble();
  return number >= 0 && number <= kLatestCutSecond && number == static_cast<int>(number) ? static_cast<int>(number)
                                                                                          : -1;
}

// A cut that is a start before a stop; none when the entry has no cut.
// False for anything else.
bool ReadCut(const QJsonObject& entry, std::optional<CutRange>* cut) {
  if (!entry.contains(QStringLiteral("cut"))) return true;
  const QJsonObject range = entry.value(QStringLiteral("cut")).toObject();
  const int start = Seconds(range.value(QStringLiteral("start"))), stop = Seconds(range.value(QStringLiteral("stop")));
  if (start < 0 || stop <= start) return false;
  *cut = CutRange{start, stop};
  return true;
}

// Why an entry's file cannot be converted; empty when it can.
QString SourceProblem(const QString& file, const QueueFileRules& rules) {
  if (file.isEmpty()) return QStringLiteral("no file named");
  if (!QDir::isAbsolutePath(file)) return QStringLiteral("not a full path");
  if (!rules.SourceExists(file)) return QStringLiteral("the file is not there");
  return QString();
}

QString LeftOutText(const QString& file, const QString& why) {
  return QStringLiteral("%1 (%2)").arg(file.isEmpty() ? QStringLiteral("an entry") : file, why);
}

// The unfinished output an entry names, with the file created under it,
// kept only when it has the form of an output of the entry's file.
void TakeWriting(const QString& writing, const CreatedFile& created, VideoItem* item, QueueReading* reading) {
  if (IsOutputNameOf(writing, item->FileName, item->Settings.OutputFolder)) {
    item->PartialOutput = writing;
    item->PartialOutputCreated = created;
  } else if (!writing.isEmpty())
    reading->LeftOut << LeftOutText(writing, QStringLiteral("not removed: no output of %1").arg(item->FileName));
}

}  // namespace

QString QueueFileName() { return QStringLiteral("queue.json"); }

QString WritingFilePath(const QString& queuePath) { return queuePath + QStringLiteral(".writing"); }

QString QueueLockName() { return QStringLiteral("queue.lock"); }

QByteArray QueueFileText(const std::vector<VideoItem>& items) {
  QJsonArray files;
  for (const VideoItem& item : items) {
    QJsonObject entry;
    entry.insert(QStringLiteral("file"), item.FileName);
    entry.insert(QStringLiteral("settings"), SettingsObject(item.Settings));
    if (item.Settings.Cut)
      entry.insert(QStringLiteral("cut"), QJsonObject{{QStringLiteral("start"), item.Settings.Cut->StartSeconds},
                                                      {QStringLiteral("stop"), item.Settings.Cut->StopSeconds}});
    if (!item.PartialOutput.isEmpty()) {
      entry.insert(QStringLiteral("writing"), item.PartialOutput);
      InsertCreatedFile(item.PartialOutputCreated, &entry);
    }
    files.append(entry);
  }
  const QJsonObject root{{kMarker, kVersion}, {QStringLiteral("files"), files}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QueueReading ReadQueueFileText(const QByteArray& text, const QueueFileRules& rules) {
  QueueReading reading;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError) {
    // Our writes replace the file whole: this is a disk that lost data, or a hand's edit.
    reading.Unreadable = QStringLiteral("it is damaged or cut short (%1)").arg(error.errorString());
    return reading;
  }
  const QJsonObject root = document.object();
  if (root.value(kMarker).toInt() != kVersion) {
    reading.Unreadable = QStringLiteral("it is not a list of files of this version of the program");
    return reading;
  }
  for (const QJsonValue& value : root.value(QStringLiteral("files")).toArray()) {
    const QJsonObject entry = value.toObject();
    const QString file = entry.value(QStringLiteral("file")).toString();
    if (const QString problem = SourceProblem(file, rules); !problem.isEmpty()) {
      reading.LeftOut << LeftOutText(file, problem);
      continue;
    }
    VideoItem item{file, WithinRange(SettingsOf(entry.value(QStringLiteral("settings")).toObject(), rules.Missing),
                                     rules.Missing, rules.ProfileUsable)};
    if (!ReadCut(entry, &item.Settings.Cut)) {
      reading.LeftOut << LeftOutText(file, QStringLiteral("its cut range is not a start before a stop"));
      continue;
    }
    TakeWriting(entry.value(QStringLiteral("writing")).toString(), CreatedFileOf(entry), &item, &reading);
    reading.Items.push_back(item);
  }
  return reading;
}

bool WriteQueueFile(const QString& path, const std::vector<VideoItem>& items, QString* error) {
  return WriteFileSafely(path, QueueFileText(items), error);
}

QueueReading ReadQueueFile(const QString& path, const QueueFileRules& rules) {
  const StateFile::Reading file = StateFile::Read(path, kMaxQueueFileSize);
  if (!file.Bytes) return QueueReading{{}, {}, file.Problem};
  QueueReading reading = ReadQueueFileText(*file.Bytes, rules);
  // A line cut short by the crash is passed over.
  const StateFile::Reading writing = StateFile::Read(WritingFilePath(path), kMaxQueueFileSize);
  if (!writing.Bytes) return reading;
  for (const WritingNote& note : WritingNotesOf(*writing.Bytes))
    for (VideoItem& item : reading.Items)
      if (item.FileName == note.File && item.PartialOutput != note.Output)
        TakeWriting(note.Output, note.Created, &item, &reading);
  return reading;
}
