/*
 * Makes small media files for tests, mostly with ffmpeg, and keeps them in a folder that tests and
 * later runs share. A recipe holds a file name, a text that identifies the content and a function
 * that makes it. SharedMedia makes the file once, under a name derived from the first two, and
 * CopyOfMedia gives a test a copy of its own. MediaFolder does the same for a set of named files.
 * The surround clip also needs a DVD subtitle, built here byte by byte, and BrightestLuma measures
 * the picture of a file.
 */
#include "tests/common/TestMedia.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#ifndef QV_TEST_MEDIA_DIR
#define QV_TEST_MEDIA_DIR ""
#endif

bool RunFfmpeg(const QStringList& arguments, const QString& outputPath) {
  QProcess ffmpeg;
  // -y overwrites without asking, since nobody is there to answer, and -v error keeps the output
  // down to real errors.
  QStringList all{QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error")};
  all << arguments << outputPath;
  ffmpeg.start(QStringLiteral("ffmpeg"), all);
  // False after ten minutes, and also when ffmpeg could not be started.
  if (!ffmpeg.waitForFinished(600000)) return false;
  // An exit code of 0 is not enough: a missing or empty output has size 0 and counts as a failure.
  return ffmpeg.exitCode() == 0 && QFileInfo(outputPath).size() > 0;
}

namespace {

QString CatalogueDir() {
  const QString dir = QStringLiteral(QV_TEST_MEDIA_DIR);
  return dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/quillvane-test-media") : dir;
}

}  // namespace

// The identity is the argument list without the output path, so a changed argument leads to a new
// shared file. The function keeps its own copy of the arguments, because the recipe outlives this
// call.
MediaRecipe FfmpegRecipe(const QString& name, const QStringList& arguments) {
  return MediaRecipe{name, QStringLiteral("ffmpeg\n") + arguments.join(QLatin1Char('\n')),
                     [arguments](const QString& path) { return RunFfmpeg(arguments, path); }};
}

// A test picture at 10 frames a second with a 440 Hz tone. Two seconds at 160x90 as mkv without a
// language are named clip-2s-160x90-und.mkv and hold 20 frames.
MediaRecipe ClipRecipe(int seconds, int width, int height, const QString& language, const QString& suffix) {
  const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
  QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc=size=%1:rate=10:duration=%2").arg(size).arg(seconds),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
                   QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                   QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")};
  // Without a language no tag is written; "und" then appears in the file name only.
  if (!language.isEmpty()) args << QStringLiteral("-metadata:s:a:0") << QStringLiteral("language=") + language;
  // The three texts are filled in by one call, so a percent sign in one of them is not taken for
  // the place of the next.
  return FfmpegRecipe(QStringLiteral("clip-%1s-%2-%3.%4").arg(seconds).arg(size, language.isEmpty() ? QStringLiteral("und") : language, suffix),
                      args);
}

MediaRecipe PlainPictureRecipe(const QString& colour, int seconds, int width, int height, int rate) {
  // The rate is missing from the name but stands in the arguments, so the digest in SharedMedia
  // still keeps two rates apart.
  return FfmpegRecipe(QStringLiteral("%1-%2s-%3x%4.mkv").arg(colour).arg(seconds).arg(width).arg(height),
                      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("color=c=%1:size=%2x%3:rate=%4:duration=%5")
                           .arg(colour)
                           .arg(width)
                           .arg(height)
                           .arg(rate)
                           .arg(seconds),
                       QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                       QStringLiteral("ultrafast")});
}

MediaRecipe TextRecipe(const QByteArray& text, const QString& suffix) {
  // The bytes go into the identity as hex digits: decoded as UTF-8, different invalid bytes could
  // turn into the same text.
  return MediaRecipe{QStringLiteral("text.") + suffix, QStringLiteral("text\n") + QString::fromUtf8(text.toHex()),
                     [text](const QString& path) {
                       QFile file(path);
                       // A short write counts as a failure, so a cut-off file does not reach the
                       // shared folder.
                       return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
                     }};
}

// Looks for the file, takes the lock, looks again, then makes it. The result is empty when the
// folder, the lock, the making or the renaming fails. The file belongs to all tests: copy it, do
// not change it.
QString SharedMedia(const MediaRecipe& recipe) {
  const QString dir = CatalogueDir();
  if (!QDir().mkpath(dir)) return QString();
  const QFileInfo named(recipe.name);
  // 16 hex digits of the hash over name and identity go between base name and suffix. A changed
  // recipe thus gets a new file, and one made by the old recipe is not mistaken for it.
  const QString digest = QString::fromLatin1(
      QCryptographicHash::hash((recipe.name + QLatin1Char('\n') + recipe.identity).toUtf8(), QCryptographicHash::Sha256)
          .toHex()
          .left(16));
  const QString stem = dir + QLatin1Char('/') + named.completeBaseName() + QLatin1Char('-') + digest;
  const QString suffix = named.suffix().isEmpty() ? QString() : QLatin1Char('.') + named.suffix();
  const QString path = stem + suffix;
  // No lock is needed for this look: a file gets this name only by the rename below, when it is
  // complete.
  if (QFileInfo::exists(path)) return path;

  // One maker at a time; a maker that died leaves a lock that is taken over
  // (its process is gone), however long a making takes.
  QLockFile lock(stem + QStringLiteral(".lock"));
  lock.setStaleLockTime(0);
  // Waits up to half an hour, 1,800,000 ms, for another maker.
  if (!lock.tryLock(30 * 60 * 1000)) return QString();
  if (QFileInfo::exists(path)) return path;  // made while this one waited
  // Made under a name of its own with the same suffix (ffmpeg chooses the
  // container by it), then renamed in one step.
  const QString part = stem + QStringLiteral(".part%1").arg(::getpid()) + suffix;
  // An earlier process with the same id may have left a part file behind.
  QFile::remove(part);
  if (!recipe.make(part)) {
    QFile::remove(part);
    return QString();
  }
  if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(part);
    return QString();
  }
  return path;
}

bool CopyOfMedia(const MediaRecipe& recipe, const QString& path) {
  const QString shared = SharedMedia(recipe);
  // QFile::copy does not overwrite, so this fails when path already exists.
  if (shared.isEmpty() || !QFile::copy(shared, path)) return false;
  // Writable, as a file the test had made itself.
  QFile copy(path);
  return copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner);
}

MediaFolder::MediaFolder(std::initializer_list<std::pair<QString, MediaRecipe>> files) {
  // The recipes are only noted here; a file is made when Path first asks for it, so a test does
  // not pay for files it does not use.
  for (const auto& [name, recipe] : files) recipes_.insert(name, recipe);
}

// A failure is recorded but does not stop the test, and the path is returned although no file may
// be there. A name whose copy failed is not noted as placed, so the next call tries again.
QString MediaFolder::Path(const QString& name) {
  const QString path = dir_.path() + QLatin1Char('/') + name;
  // The copy is made once, so changes a test has made to it stay.
  if (placed_.contains(name)) return path;
  const auto recipe = recipes_.constFind(name);
  if (recipe == recipes_.constEnd()) {
    ADD_FAILURE() << "no media named " << name.toStdString();
  } else if (!dir_.isValid() || !CopyOfMedia(*recipe, path)) {
    ADD_FAILURE() << "could not make " << name.toStdString() << " (" << recipe->name.toStdString() << ")";
  } else {
    placed_.insert(name);
  }
  return path;
}

bool MakeClip(const QString& path, int seconds, int width, int height, const QString& language) {
  // The suffix of the wanted path becomes the recipe's, and with it the container: good.mkv asks
  // for an mkv clip.
  return CopyOfMedia(ClipRecipe(seconds, width, height, language, QFileInfo(path).suffix()), path);
}

namespace {

// High byte first, as the subpicture and the stream around it need it: 300 becomes 01 2c. Only the
// low 16 bits are kept.
void Put16(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>((value >> 8) & 0xff));
  bytes.append(static_cast<char>(value & 0xff));
}

// One DVD subpicture: a white bar of 200x40 at (220, 280), shown at once
// with the "forced" start command and hidden after about 3.4 s.
QByteArray ForcedSubpicture() {
  // The far edges belong to the bar: x runs from 220 to 419 and y from 280 to 319.
  constexpr int kWidth = 200, kHeight = 40, x1 = 220, y1 = 280, x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
  // Each line is one run to its end in colour 1: 14 zero bits, then 01.
  QByteArray field;
  // The length is given because a zero byte would end the text at once. A line takes two bytes, so
  // the 20 lines of a field take 40.
  for (int line = 0; line < kHeight / 2; ++line) field.append("\x00\x01", 2);
  const QByteArray pixels = field + field;  // the top lines, then the bottom ones
  // Two 16-bit numbers and both fields come first, so the control part starts at 4 + 80 = 84.
  const int control = 4 + static_cast<int>(pixels.size());
  QByteArray show;
  show.append("\x00", 1);                        // forced start of display
  show.append("\x03\x01\x23", 3);                // colours
  show.append("\x04\xff\xf0", 3);                // contrast: colour 1 opaque
  show.append('\x05');                           // the area
  // Two 12-bit numbers share three bytes. For x, 220 is 0dc and 419 is 1a3, which gives 0d c1 a3;
  // for y, 280 and 319 give 11 81 3f.
  show.append(static_cast<char>(x1 >> 4));
  show.append(static_cast<char>(((x1 & 0xf) << 4) | (x2 >> 8)));
  show.append(static_cast<char>(x2 & 0xff));
  show.append(static_cast<char>(y1 >> 4));
  show.append(static_cast<char>(((y1 & 0xf) << 4) | (y2 >> 8)));
  show.append(static_cast<char>(y2 & 0xff));
  show.append('\x06');                           // where the two fields start
  // Offsets count from the start of the subpicture: the top lines at 4, the bottom ones at 44.
  Put16(show, 4);
  Put16(show, 4 + static_cast<int>(field.size()));
  show.append('\xff');
  // The first control block is a 16-bit time, a 16-bit offset of the next block and the 20 bytes
  // of show, so the second starts at 84 + 4 + 20 = 108. A command added to show moves it along.
  const int hide = control + 4 + static_cast<int>(show.size());
  QByteArray spu;
  Put16(spu, 0);  // total size, set below
  Put16(spu, control);
  spu += pixels;
  Put16(spu, 0);
  Put16(spu, hide);
  spu += show;
  Put16(spu, 300);  // 300 x 1024 / 90000 s after the start
  // The last block names its own offset as the next one, which marks the end of the chain.
  Put16(spu, hide);
  spu.append("\x02\xff", 2);  // stop display
  // The size is known only now: 114 bytes, written as 00 72.
  spu[0] = static_cast<char>(spu.size() >> 8);
  spu[1] = static_cast<char>(spu.size() & 0xff);
  return spu;
}

// The subpicture in one 2048-byte MPEG program stream sector, with a time
// stamp of 0.1 s.
QByteArray SubtitleSector() {
  const QByteArray spu = ForcedSubpicture();
  QByteArray sector("\x00\x00\x01\xba\x44\x00\x04\x00\x04\x01\x01\x89\xc3\xf8", 14);
  // The clock runs at 90000 ticks a second, so 9000 is 0.1 s.
  constexpr qint64 pts = 9000;
  QByteArray header("\x81\x80\x05", 3);
  // The time stamp is spread over five bytes, with fixed marker bits between its parts; 9000
  // becomes 21 00 01 46 51.
  header.append(static_cast<char>(0x21 | ((pts >> 29) & 0x0e)));
  header.append(static_cast<char>((pts >> 22) & 0xff));
  header.append(static_cast<char>(0x01 | ((pts >> 14) & 0xfe)));
  header.append(static_cast<char>((pts >> 7) & 0xff));
  header.append(static_cast<char>(0x01 | ((pts << 1) & 0xfe)));
  sector.append("\x00\x00\x01\xbd", 4);
  // The length counts what follows it: 8 header bytes, 1 for the stream number and 114 of
  // subpicture, 123 in all.
  Put16(sector, static_cast<int>(header.size() + 1 + spu.size()));
  sector += header;
  sector.append('\x20');  // the first subpicture stream
  sector += spu;
  // The 143 bytes so far are filled up to the size of a sector.
  return sector.leftJustified(2048, '\xff');
}

}  // namespace

MediaRecipe SurroundClipWithForcedSubtitleRecipe(int seconds, int width, int height, const QString& rate) {
  const QByteArray subtitle = SubtitleSector();
  // The entry at the end points to the sector: file position 0 and 100 ms, the same time as the
  // stamp in SubtitleSector. Change the two together.
  const QByteArray index =
      "# VobSub index file, v7 (do not modify this line!)\nsize: 720x480\norg: 0, 0\nscale: 100%, 100%\n"
      "alpha: 100%\nsmooth: OFF\nfadein/out: 0, 0\nalign: OFF at LEFT TOP\ntime offset: 0\nforced subs: OFF\n"
      "palette: 000000, ffffff, 808080, ff0000, 000000, 000000, 000000, 000000, 000000, 000000, 000000, "
      "000000, 000000, 000000, 000000, 000000\n"
      "custom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000\nlangidx: 0\n"
      "id: hu, index: 0\ntimestamp: 00:00:00:100, filepos: 000000000\n";
  const QString length = QString::number(seconds);
  // The subtitle files' place stands for their path in the arguments.
  const QString idxPlace = QStringLiteral("SUBTITLE.idx");
  // The inputs are numbered in their order here: 0 the picture, 1 the tone, 2 the subtitle, as the
  // -map options use them. The pan filter copies the one tone channel to all six of 5.1. The
  // subtitle stream is copied, so its forced command stays as built.
  const QStringList arguments{
      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
      QStringLiteral("color=c=black:size=%1x%2:rate=%3:duration=%4").arg(width).arg(height).arg(rate, length),
      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
      QStringLiteral("sine=frequency=440:duration=") + length, QStringLiteral("-i"), idxPlace,
      QStringLiteral("-filter_complex"), QStringLiteral("[1:a]pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0[a]"),
      QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("[a]"), QStringLiteral("-map"),
      QStringLiteral("2:s"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
      QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("ac3"), QStringLiteral("-b:a"),
      QStringLiteral("384k"), QStringLiteral("-c:s"), QStringLiteral("copy"), QStringLiteral("-metadata:s:a:0"),
      QStringLiteral("language=hun"), QStringLiteral("-metadata:s:s:0"), QStringLiteral("language=hun"),
      QStringLiteral("-t"), length};
  // The arguments hold only the place of the subtitle, so its bytes and the index are added to the
  // identity; otherwise a changed subtitle would still find the old file.
  return MediaRecipe{
      QStringLiteral("surround-forced-subtitle-%1x%2.mkv").arg(width).arg(height),
      QStringLiteral("ffmpeg\n") + arguments.join(QLatin1Char('\n')) + QStringLiteral("\n") +
          QString::fromLatin1(subtitle.toHex()) + QStringLiteral("\n") + QString::fromLatin1(index),
      [=](const QString& path) {
        // The two files share the base name s because ffmpeg is given the index and looks for the
        // .sub file beside it. The folder lasts until ffmpeg has finished.
        QTemporaryDir dir;
        QFile sub(dir.filePath(QStringLiteral("s.sub")));
        QFile idx(dir.filePath(QStringLiteral("s.idx")));
        if (!sub.open(QIODevice::WriteOnly) || !idx.open(QIODevice::WriteOnly)) return false;
        sub.write(subtitle);
        // Both files are closed before ffmpeg runs, so that their content is on disk.
        sub.close();
        idx.write(index);
        idx.close();
        QStringList withFiles = arguments;
        // The real path is filled in only here. It differs at each making, and in the identity it
        // would lead to a new shared file every time.
        withFiles.replace(withFiles.indexOf(idxPlace), idx.fileName());
        return RunFfmpeg(withFiles, path);
      }};
}

bool MakeSurroundClipWithForcedSubtitle(const QString& path, int seconds, int width, int height, const QString& rate) {
  return CopyOfMedia(SurroundClipWithForcedSubtitleRecipe(seconds, width, height, rate), path);
}

// The filter prints the highest luma of each frame between from and to, in seconds, and the
// largest is returned. Converting to yuv420p first puts sources of other bit depths on the same 0
// to 255 scale. The values come out as log lines at level info on standard error, so a quieter -v
// would lose them.
int BrightestLuma(const QString& file, double from, double to) {
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("info"), QStringLiteral("-i"), file, QStringLiteral("-vf"),
                QStringLiteral("trim=start=%1:end=%2,format=yuv420p,signalstats,metadata=print:key=lavfi.signalstats.YMAX").arg(from).arg(to),
                QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
  if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) return -1;
  static const QRegularExpression value(QStringLiteral("YMAX=(\\d+)"));
  // Stays at -1, the same answer as for a failed run, when no frame lies in the range.
  int brightest = -1;
  auto matches = value.globalMatch(QString::fromUtf8(ffmpeg.readAllStandardError()));
  while (matches.hasNext()) brightest = std::max(brightest, matches.next().captured(1).toInt());
  return brightest;
}
