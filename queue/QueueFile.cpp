#include "queue/QueueFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "settings/SafeWrite.h"

namespace {

const QLatin1String kMarker("quillvane-queue");
constexpr int kVersion = 1;

// Every setting under its member's name, so writing and reading cannot
// disagree about a key.
template <typename T>
struct Field {
  const char* key;
  T FileSettings::*member;
};
const Field<std::int32_t> kNumbers[] = {
    {"Presets", &FileSettings::Presets},         {"FileFormat", &FileSettings::FileFormat},
    {"VideoBitrate", &FileSettings::VideoBitrate}, {"Resize", &FileSettings::Resize},
    {"ResizeBoxCount", &FileSettings::ResizeBoxCount}, {"VideoWidth", &FileSettings::VideoWidth},
    {"AudioBitrate", &FileSettings::AudioBitrate}, {"AudioCodec", &FileSettings::AudioCodec},
    {"SubSettings", &FileSettings::SubSettings},   {"Tune", &FileSettings::Tune},
    {"Mixdown", &FileSettings::Mixdown},           {"Gain", &FileSettings::Gain}};
const Field<bool> kFlags[] = {
    {"AutoBitrate", &FileSettings::AutoBitrate}, {"OriginalBitrate", &FileSettings::OriginalBitrate},
    {"TwoPass", &FileSettings::TwoPass},         {"Decomb", &FileSettings::Decomb},
    {"NoCrop", &FileSettings::NoCrop},           {"AlwaysMakeASample", &FileSettings::AlwaysMakeASample},
    {"KeepAllAudio", &FileSettings::KeepAllAudio}};
const Field<QString> kTexts[] = {{"AudioLang", &FileSettings::AudioLang}, {"SubtitleLang", &FileSettings::SubtitleLang}};

QJsonObject SettingsObject(const FileSettings& settings) {
  QJsonObject object;
  for (const auto& field : kNumbers) object.insert(QLatin1String(field.key), settings.*field.member);
  for (const auto& field : kFlags) object.insert(QLatin1String(field.key), settings.*field.member);
  for (const auto& field : kTexts) object.insert(QLatin1String(field.key), settings.*field.member);
  return object;
}

FileSettings SettingsOf(const QJsonObject& object) {
  FileSettings settings;
  for (const auto& field : kNumbers) {
    const QJsonValue value = object.value(QLatin1String(field.key));
    if (value.isDouble()) settings.*field.member = value.toInt(settings.*field.member);
  }
  for (const auto& field : kFlags) {
    const QJsonValue value = object.value(QLatin1String(field.key));
    if (value.isBool()) settings.*field.member = value.toBool();
  }
  for (const auto& field : kTexts) {
    const QJsonValue value = object.value(QLatin1String(field.key));
    if (value.isString()) settings.*field.member = value.toString();
  }
  return settings;
}

// -1 for anything but a whole number from 0 up.
int Seconds(const QJsonValue& value) {
  if (!value.isDouble()) return -1;
  const double number = value.toDouble();
  return number >= 0 && number <= 1e9 && number == static_cast<int>(number) ? static_cast<int>(number) : -1;
}

}  // namespace

QString QueueFileName() { return QStringLiteral("queue.json"); }

QByteArray QueueFileText(const std::vector<VideoItem>& items) {
  QJsonArray files;
  for (const VideoItem& item : items) {
    QJsonObject entry;
    entry.insert(QStringLiteral("file"), item.FileName);
    entry.insert(QStringLiteral("settings"), SettingsObject(item.Settings));
    if (item.Settings.Cut)
      entry.insert(QStringLiteral("cut"), QJsonObject{{QStringLiteral("start"), item.Settings.Cut->StartSeconds},
                                                      {QStringLiteral("stop"), item.Settings.Cut->StopSeconds}});
    if (!item.PartialOutput.isEmpty()) entry.insert(QStringLiteral("writing"), item.PartialOutput);
    files.append(entry);
  }
  const QJsonObject root{{kMarker, kVersion}, {QStringLiteral("files"), files}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::vector<VideoItem> ReadQueueFileText(const QByteArray& text) {
  std::vector<VideoItem> items;
  const QJsonObject root = QJsonDocument::fromJson(text).object();
  if (root.value(kMarker).toInt() != kVersion) return items;
  for (const QJsonValue& value : root.value(QStringLiteral("files")).toArray()) {
    const QJsonObject entry = value.toObject();
    const QString file = entry.value(QStringLiteral("file")).toString();
    if (file.isEmpty()) continue;
    VideoItem item{file, SettingsOf(entry.value(QStringLiteral("settings")).toObject()),
                   entry.value(QStringLiteral("writing")).toString()};
    if (entry.contains(QStringLiteral("cut"))) {
      const QJsonObject cut = entry.value(QStringLiteral("cut")).toObject();
      const int start = Seconds(cut.value(QStringLiteral("start"))), stop = Seconds(cut.value(QStringLiteral("stop")));
      if (start < 0 || stop < 0) continue;
      item.Settings.Cut = CutRange{start, stop};
    }
    items.push_back(item);
  }
  return items;
}

bool WriteQueueFile(const QString& path, const std::vector<VideoItem>& items, QString* error) {
  return WriteFileSafely(path, QueueFileText(items), error);
}

std::vector<VideoItem> ReadQueueFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return ReadQueueFileText(file.readAll());
}
