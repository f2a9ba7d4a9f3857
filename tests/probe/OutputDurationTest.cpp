#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "encode/OutputCheck.h"
#include "probe/MediaInfoDll.h"
#include "probe/MediaProbe.h"
#include "tests/common/TestMedia.h"

namespace {

constexpr int kSeconds = 6;

QStringList Clip(const QString& format) {
  return {QStringLiteral("-f"),      QStringLiteral("lavfi"),
          QStringLiteral("-i"),      QStringLiteral("testsrc=size=160x90:rate=25:duration=%1").arg(kSeconds),
          QStringLiteral("-f"),      QStringLiteral("lavfi"),
          QStringLiteral("-i"),      QStringLiteral("sine=duration=%1").arg(kSeconds),
          QStringLiteral("-c:v"),    QStringLiteral("libx264"),
          QStringLiteral("-preset"), QStringLiteral("ultrafast"),
          QStringLiteral("-c:a"),    QStringLiteral("aac"),
          QStringLiteral("-shortest"), QStringLiteral("-f"),
          format};
}

// The first half of a file, as an encoder killed half-way leaves it.
bool Halve(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
}

class OutputDuration : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadMediaInfo(QStringLiteral("libmediainfo.so.0"))); }
  QTemporaryDir dir;
  QString Path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

// The output check reads only the headers: it must find what a full read
// finds, and tell a finished output from one cut short.
TEST_F(OutputDuration, HeadersGiveTheFullReadsDuration) {
  struct Case {
    const char* name;
    QStringList muxer;  // after the clip's -f
    bool halved;
    bool complete;
  } cases[] = {
      {"finished.mkv", {QStringLiteral("matroska")}, false, true},
      {"finished.mp4", {QStringLiteral("mp4")}, false, true},  // its index at the end, as HandBrakeCLI writes it
      // Written as a muxer that cannot go back to the header does, then cut:
      // a killed encoder's MKV, with no duration anywhere.
      {"killed.mkv", {QStringLiteral("matroska"), QStringLiteral("-live"), QStringLiteral("1")}, true, false},
      {"killed.mp4", {QStringLiteral("mp4")}, true, false},  // no index
      {"missing.mkv", {}, false, false},
  };
  for (const Case& c : cases) {
    const QString path = Path(c.name);
    if (!c.muxer.isEmpty()) {
      QStringList arguments = Clip(c.muxer.first()) + c.muxer.mid(1);
      ASSERT_TRUE(RunFfmpeg(arguments, path)) << c.name;
      if (c.halved) {
        ASSERT_TRUE(Halve(path)) << c.name;
      }
    }
    const double seconds = MediaDurationSeconds(path);
    const MediaFacts full = ReadMediaFacts(path);
    EXPECT_NEAR(seconds, full.DurationSeconds, 0.001) << c.name;
    EXPECT_EQ(OutputLooksComplete(seconds, kSeconds), c.complete) << c.name << ": " << seconds << " s";
    if (c.complete) {
      EXPECT_NEAR(seconds, kSeconds, 0.1) << c.name;
    }
  }
}

// The headers-only read is the output check's handle's own: a source read
// after it is still read in full. A transport stream's GOP kind is found
// only by reading its pictures.
TEST_F(OutputDuration, SourcesAreStillReadInFull) {
  const QString stream = Path("broadcast.ts");
  ASSERT_TRUE(RunFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("testsrc=size=160x90:rate=25:duration=4"), QStringLiteral("-c:v"),
                         QStringLiteral("mpeg2video"), QStringLiteral("-f"), QStringLiteral("mpegts")},
                        stream));
  const auto gopKind = [&stream] {
    MediaInfoDll::Handle media = MediaInfoDll::New();
    MediaInfoDll::Open(media, stream);
    const QString kind = MediaInfoDll::Get(media, MediaInfoDll::Video, 0, QStringLiteral("Gop_OpenClosed"));
    MediaInfoDll::Close(media);
    MediaInfoDll::Delete(media);
    return kind;
  };
  const QString before = gopKind();
  ASSERT_FALSE(before.isEmpty()) << "a full read names the GOP kind";
  EXPECT_GT(MediaDurationSeconds(stream), 3.5);
  EXPECT_EQ(gopKind(), before);
}

}  // namespace
