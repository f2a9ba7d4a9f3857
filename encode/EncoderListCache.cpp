/*
 * Saves the encoder names from a program's help in a small JSON file, together with a stamp that
 * identifies the program and its driver libraries. KnownVideoEncoders makes the stamp, accepts the
 * file only when it holds the same one, and otherwise asks the program and writes the file anew.
 * An empty stamp, meaning no such program, is neither looked up nor stored. DropStaleEncoderList
 * works from the other end: after a failed run it deletes the file, so that the next lookup finds
 * nothing.
 */
#include "encode/EncoderListCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <sys/stat.h>

#include "encode/EncoderCapabilities.h"
#include "encode/FailureReasons.h"
#include "encode/ProfileOptions.h"
#include "settings/BuiltInPresets.h"
#include "settings/SafeWrite.h"
#include "settings/StateFile.h"

namespace {

const QLatin1String kStampKey("encoder"), kEncodersKey("videoEncoders");
constexpr qint64 kLargestCacheFile = 64 * 1024;

}  // namespace

QString EncoderListFileName() { return QStringLiteral("encoders.json"); }

QString EncoderStamp(const QString& program, const QStringList& driverLibraries) {
  const QFileInfo info(program);
  const QString path = info.canonicalFilePath();
  // A path that does not exist has an empty canonical path; a folder does have one, so isFile is
  // asked as well.
  if (path.isEmpty() || !info.isFile()) return QString();
  // The resolved path is part of the stamp, so a link switched to another program changes it even
  // where size and time agree.
  QString stamp = QStringLiteral("%1 %2 %3").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()).arg(path);
  // A driver update installs new files under new names (the link a library
  // is loaded by then points elsewhere) or new inodes; a missing library is
  // left out, so one that appears changes the stamp too.
  for (const QString& library : driverLibraries) {
    struct stat found {};
    // stat follows links, so these numbers are those of the file a link leads to.
    if (::stat(QFile::encodeName(library).constData(), &found) != 0) continue;
    stamp += QStringLiteral("; %1 %2 %3 %4 %5.%6")
                 .arg(library, QFileInfo(library).canonicalFilePath())
                 .arg(found.st_ino)
                 .arg(found.st_size)
                 .arg(found.st_ctim.tv_sec)
                 .arg(found.st_ctim.tv_nsec);
  }
  return stamp;
}

std::optional<QStringList> KeptEncoders(const QString& cacheFile, const QString& stamp) {
  // Without this test an empty stamp would match a file that has no stamp, since a missing key
  // reads as an empty string.
  if (stamp.isEmpty()) return std::nullopt;
  const StateFile::Reading file = StateFile::Read(cacheFile, kLargestCacheFile);
  if (!file.Bytes) return std::nullopt;
  // Bytes that are not valid JSON give an empty object, whose empty stamp then fails the
  // comparison.
  const QJsonObject kept = QJsonDocument::fromJson(*file.Bytes).object();
  if (kept.value(kStampKey).toString() != stamp) return std::nullopt;
  QStringList encoders;
  for (const QJsonValue& name : kept.value(kEncodersKey).toArray())
    if (name.isString()) encoders << name.toString();
  // An empty list counts as nothing kept, so that the caller asks the program instead of taking it
  // for an answer.
  if (encoders.isEmpty()) return std::nullopt;
  return encoders;
}

void KeepEncoders(const QString& cacheFile, const QString& stamp, const QStringList& encoders) {
  const QJsonObject kept{{kStampKey, stamp}, {kEncodersKey, QJsonArray::fromStringList(encoders)}};
  WriteFileSafely(cacheFile, QJsonDocument(kept).toJson(QJsonDocument::Compact), nullptr);
}

QStringList KnownVideoEncoders(const QString& program, const QString& cacheFile) {
  const QString stamp = EncoderStamp(program);
  if (const auto kept = KeptEncoders(cacheFile, stamp)) return *kept;
  const QStringList encoders = AskVideoEncoders(program);
  // A help that listed nothing (the program failed) is asked again next time.
  if (!stamp.isEmpty() && !encoders.isEmpty()) KeepEncoders(cacheFile, stamp, encoders);
  return encoders;
}

QString DropStaleEncoderList(const QString& presetName, const QStringList& encoderLines, const QString& cacheFile) {
  const auto preset =
      std::find_if(Profiles::kBuiltInPresets.begin(), Profiles::kBuiltInPresets.end(),
                   [&](const Profiles::BuiltInPreset& shipped) { return presetName == ShippedPresetName(shipped); });
  // The end test has to stand before Encoder is read. An empty Encoder name marks a preset whose
  // failure says nothing about the list.
  if (presetName.isEmpty() || preset == Profiles::kBuiltInPresets.end() || !*preset->Encoder ||
      !SaysVideoEncoderUnavailable(encoderLines) || !QFile::exists(cacheFile))
    return QString();
  QFile::remove(cacheFile);
  return QStringLiteral("the list of this machine's video encoders was out of date (%1 could not be opened); it is "
                        "asked again at the next start")
      .arg(QLatin1String(preset->Encoder));
}
