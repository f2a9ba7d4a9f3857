/*
 * Builds the inputs of the encode tests: media facts and settings in memory, a window set to those
 * settings, and clips on disk. PlainSettings is the common base, and SetPanel lays it over a
 * window while keeping the choices it does not cover. The remaining helpers read results back,
 * through libmediainfo for files and through bash for command lines.
 */
#include "JobSetup.h"

#include <QFile>
#include <QProcess>

#include "encode/JobPlan.h"
#include "tests/common/TestMedia.h"

MediaFacts OneAudioFacts(const QString& length, const QString& width, const QString& bitrate) {
  MediaFacts facts;
  facts.FileExtension = QStringLiteral("avi");
  facts.VideoStreamCount = 1;
  facts.AudioStreamCount = 1;
  // Stream slots count from 1, so the only video and audio streams sit at index 1, while their ids
  // are separate texts.
  facts.VideoId[1] = QStringLiteral("1");
  facts.AudioId[1] = QStringLiteral("2");
  facts.AudioFormat[1] = QStringLiteral("AAC");
  // Twenty empty entries let code read text streams by index without running past the end of the
  // lists.
  for (int i = 0; i < 20; ++i) {
    facts.TextLang << QString();
    facts.TextFormat << QString();
  }
  const QStringList parts = length.split(QLatin1Char(':'));
  facts.DurationText = parts.value(0) + QStringLiteral(" h ") + parts.value(1) + QStringLiteral(" min ") +
                       parts.value(2) + QStringLiteral(" s");
  // "01:02:03" gives 3600 + 120 + 3 = 3723 seconds, and the text above reads "01 h 02 min 03 s". A
  // part that is absent counts as 0, because value() then returns an empty string.
  facts.DurationSeconds = parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
  facts.BitrateText = bitrate + QStringLiteral(" kb/s");
  facts.Width = width;
  return facts;
}

// Fields not assigned here keep the defaults of FileSettings.
FileSettings PlainSettings(int profile, int format) {
  FileSettings settings;
  settings.Presets = profile;
  settings.FileFormat = format;
  settings.TwoPass = true;  // the group's "No" item
  settings.VideoBitrate = 700;
  settings.AudioCodec = 0;
  settings.AudioBitrate = 160;
  settings.AudioLang = QStringLiteral("English");
  settings.Mixdown = 4;
  settings.Tune = 0;
  return settings;
}

void SetPanel(MainWindow& form, int profile, int format) {
  // What the plain settings leave open stays as the person had it.
  const FileSettings& mine = form.Settings;
  // The six fields below are copied back before the edit is applied, since mine refers to the live
  // settings that the edit replaces.
  FileSettings s = PlainSettings(profile, format);
  s.Resize = mine.Resize;
  s.ResizeBoxCount = mine.ResizeBoxCount;
  s.AlwaysMakeASample = mine.AlwaysMakeASample;
  s.KeepAllAudio = mine.KeepAllAudio;
  s.SubtitleLang = mine.SubtitleLang;
  s.SubSettings = mine.SubSettings;
  // The lambda holds its own copy of s, so it stays valid however long the edit is kept, and it
  // replaces the settings as a whole.
  form.ApplyEdit(SettingsEdit{[s](FileSettings& value) { value = s; }});
}

QString MediaInfoField(const QString& file, MediaInfoDll::StreamKind kind, const QString& parameter) {
  const MediaInfoDll::Handle media = MediaInfoDll::New();
  MediaInfoDll::Open(media, file);
  // Index 0 means the first stream of the kind, so further audio or text streams are not reached.
  const QString value = MediaInfoDll::Get(media, kind, 0, parameter);
  MediaInfoDll::Close(media);
  MediaInfoDll::Delete(media);
  return value;
}

// The line is pasted in unquoted, so bash applies its own quoting and expansion, and printf then
// ends each word with a NUL. No shell word can contain a NUL, so blanks and line breaks inside
// words survive: a 'b c' comes back as "a" and "b c". Because the line really is expanded, pass
// only command lines whose substitutions may run.
QStringList WordsAShellReads(const QString& line) {
  QProcess bash;
  bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + line});
  // A bash that does not start or takes over ten seconds yields an empty list.
  if (!bash.waitForFinished(10000)) return {};
  QStringList words = QString::fromUtf8(bash.readAllStandardOutput()).split(QChar(0));
  words.removeLast();  // after the last terminator
  return words;
}

bool CopyOfShortClip(const QString& path) {
  return CopyOfMedia(ClipRecipe(3, 320, 180, QStringLiteral("eng"), QStringLiteral("mp4")), path);
}

// The single sine input is mapped twice to get two audio streams. The order of the maps ties the
// tags to them: the first is Hungarian, the second English. Tests that pick a stream by language
// or position depend on this order.
bool MakeTwoLanguageClip(const QString& path, int seconds) {
  // Picture and sound get the same length, so neither stream outlasts the other.
  const QString length = QString::number(seconds);
  return CopyOfMedia(FfmpegRecipe(QStringLiteral("two-languages.mkv"),
                                  {QStringLiteral("-f"),
                                   QStringLiteral("lavfi"),
                                   QStringLiteral("-i"),
                                   QStringLiteral("testsrc=size=160x90:rate=10:duration=") + length,
                                   QStringLiteral("-f"),
                                   QStringLiteral("lavfi"),
                                   QStringLiteral("-i"),
                                   QStringLiteral("sine=duration=") + length,
                                   QStringLiteral("-map"),
                                   QStringLiteral("0:v"),
                                   QStringLiteral("-map"),
                                   QStringLiteral("1:a"),
                                   QStringLiteral("-map"),
                                   QStringLiteral("1:a"),
                                   QStringLiteral("-metadata:s:a:0"),
                                   QStringLiteral("language=hun"),
                                   QStringLiteral("-metadata:s:a:1"),
                                   QStringLiteral("language=eng"),
                                   QStringLiteral("-c:v"),
                                   QStringLiteral("libx264"),
                                   QStringLiteral("-preset"),
                                   QStringLiteral("ultrafast"),
                                   QStringLiteral("-c:a"),
                                   QStringLiteral("aac")}),
                     path);
}
