#include "encode/EncoderListCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "encode/EncoderCapabilities.h"
#include "settings/SafeWrite.h"

namespace {

const QLatin1String kStampKey("encoder"), kEncodersKey("videoEncoders");
constexpr qint64 kLargestCacheFile = 64 * 1024;

}  // namespace

QString EncoderListFileName() { return QStringLiteral("encoders.json"); }

QString EncoderStamp(const QString& program) {
  const QFileInfo info(program);
  const QString path = info.canonicalFilePath();
  if (path.isEmpty() || !info.isFile()) return QString();
  return QStringLiteral("%1 %2 %3")
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(path);
}

std::optional<QStringList> KeptEncoders(const QString& cacheFile, const QString& stamp) {
  QFile file(cacheFile);
  if (stamp.isEmpty() || file.size() > kLargestCacheFile || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
  if (kept.value(kStampKey).toString() != stamp) return std::nullopt;
  QStringList encoders;
  for (const QJsonValue& name : kept.value(kEncodersKey).toArray())
    if (name.isString()) encoders << name.toString();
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
