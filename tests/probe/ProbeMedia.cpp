/*
 * Makes the media files the probe tests read, by running ffmpeg on synthetic pictures and sound,
 * and keeps them in a temporary folder. Small helpers each return a piece of the command line, and
 * MakeMedia joins the pieces, inputs first, then stream choice and codecs. A file that could not
 * be made leaves its path empty, so a test can check for that before using it.
 */
#include "tests/probe/ProbeMedia.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/common/TestMedia.h"

namespace {

// Adds one input to the command. Inputs are numbered from 0 in the order they are joined, and the
// numbers given to TaggedCopies rely on that order.
QStringList Lavfi(const QString& source) {
  return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source};
}

QStringList SmallVideo(int seconds) {
  return Lavfi(QStringLiteral("testsrc=size=160x90:rate=5:duration=%1").arg(seconds));
}

QStringList Sine(int seconds) { return Lavfi(QStringLiteral("sine=duration=%1").arg(seconds)); }

QStringList Codecs() {
  return {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
          QStringLiteral("-c:a"), QStringLiteral("aac"),     QStringLiteral("-c:s"),    QStringLiteral("srt")};
}

// Maps input `input` once per language and tags each copy; kind "a" or "s".
QStringList TaggedCopies(int input, const QString& kind, const QStringList& languages) {
  // For input 1, kind "a" and the languages hun and eng this gives -map 1:a twice, with
  // language=hun on output stream a:0 and language=eng on a:1. The stream number starts at 0 in
  // each call, so a second call of the same kind in one command would tag the first copies again.
  QStringList args;
  for (int i = 0; i < languages.size(); ++i)
    args << QStringLiteral("-map") << QStringLiteral("%1:%2").arg(input).arg(kind)
         << QStringLiteral("-metadata:s:%1:%2").arg(kind).arg(i) << QStringLiteral("language=") + languages.at(i);
  return args;
}

QStringList Repeat(const QString& language, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << language;
  return list;
}

QString Make(const QString& path, const QStringList& args) { return RunFfmpeg(args, path) ? path : QString(); }

ProbeMedia MakeMedia(const QString& dir) {
  ProbeMedia media;
  const QString srt = dir + QStringLiteral("line.srt");
  QFile subtitle(srt);
  if (subtitle.open(QIODevice::WriteOnly)) subtitle.write("1\n00:00:00,200 --> 00:00:00,800\nHello\n\n");
  // Closing writes the buffered text to disk before ffmpeg opens the file.
  subtitle.close();
  const QStringList srtInput{QStringLiteral("-i"), srt};
  // Once a command has any -map, ffmpeg no longer picks streams by itself, so the video must be
  // mapped as well.
  const QStringList mapVideo{QStringLiteral("-map"), QStringLiteral("0:v")};

  // Input 0 is the video, 1 the sound and 2 the subtitle.
  media.TwoLanguages = Make(
      dir + QStringLiteral("two languages.mkv"),
      SmallVideo(2) + Sine(2) + srtInput + mapVideo +
          TaggedCopies(1, QStringLiteral("a"), {QStringLiteral("hun"), QStringLiteral("eng")}) +
          TaggedCopies(2, QStringLiteral("s"), {QStringLiteral("eng"), QStringLiteral("hun"), QStringLiteral("hun")}) +
          Codecs());
  media.TwelveAudio = Make(dir + QStringLiteral("twelve audio.mkv"),
                           SmallVideo(1) + Sine(1) + mapVideo +
                               TaggedCopies(1, QStringLiteral("a"), Repeat(QStringLiteral("eng"), 12)) + Codecs());
  // There is no sound here, so the subtitle is input 1.
  media.TwentyFiveSubtitles =
      Make(dir + QStringLiteral("many subtitles.mkv"),
           SmallVideo(1) + srtInput + mapVideo +
               TaggedCopies(1, QStringLiteral("s"), Repeat(QStringLiteral("fre"), 25)) + Codecs());
  media.AudioOnly =
      Make(dir + QStringLiteral("sound.m4a"), Sine(1) + QStringList{QStringLiteral("-c:a"), QStringLiteral("aac")});
  media.Ntsc = Make(dir + QStringLiteral("ntsc.mpg"),
                    Lavfi(QStringLiteral("testsrc=size=720x480:rate=30000/1001:duration=1")) + Sine(1) +
                        QStringList{QStringLiteral("-target"), QStringLiteral("ntsc-dvd")});
  // 3725 seconds are 1 h 2 min 5 s; one tiny frame a second keeps such a long file quick to make.
  media.OneHour = Make(dir + QStringLiteral("one hour.mkv"),
                       Lavfi(QStringLiteral("color=size=16x16:rate=1:duration=3725")) +
                           QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                       QStringLiteral("ultrafast")});
  media.TransportStream =
      Make(dir + QStringLiteral("broadcast.ts"), SmallVideo(2) + Sine(2) +
                                                     QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
                                                                 QStringLiteral("-c:a"), QStringLiteral("mp2")});
  media.StillPicture =
      Make(dir + QStringLiteral("still.mp4"),
           Lavfi(QStringLiteral("color=c=gray:size=320x180:rate=10:duration=2")) +
               QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                           QStringLiteral("ultrafast")});
  const QString accented = dir + QStringLiteral("ünï cødé ő.mkv");
  if (!media.TwoLanguages.isEmpty() && QFile::copy(media.TwoLanguages, accented)) media.NonAsciiName = accented;
  // The path is only named and no file is made for it.
  media.Missing = dir + QStringLiteral("no such file.mkv");
  QFile text(dir + QStringLiteral("broken.mp4"));
  if (text.open(QIODevice::WriteOnly) && text.write("a shopping list, not a video\n") > 0) media.NotAVideo = text.fileName();
  return media;
}

}  // namespace

const ProbeMedia& Media() {
  // Both statics are set up on the first call and in this order, so the folder exists before the
  // files are made. It is removed with its content when the process exits normally.
  static QTemporaryDir dir;
  static const ProbeMedia media = MakeMedia(dir.path() + QStringLiteral("/"));
  return media;
}
