#include "tests/common/TestMedia.h"

#include <QFileInfo>
#include <QProcess>

bool RunFfmpeg(const QStringList& arguments, const QString& outputPath) {
  QProcess ffmpeg;
  QStringList all{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")};
  all << arguments << outputPath;
  ffmpeg.start(QStringLiteral("ffmpeg"), all);
  if (!ffmpeg.waitForFinished(600000)) return false;
  return ffmpeg.exitCode() == 0 && QFileInfo(outputPath).size() > 0;
}

bool MakeClip(const QString& path, int seconds, int width, int height, const QString& language) {
  const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
  QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc=size=%1:rate=10:duration=%2").arg(size).arg(seconds),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                   QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                   QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")};
  if (!language.isEmpty()) args << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=") + language;
  return RunFfmpeg(args, path);
}
