#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "probe/FrameReader.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/TestMedia.h"

namespace {

// Six seconds of one colour each, at 25 fps. A key frame every 4 s (no extra
// ones at the colour changes), so a seek lands before the time and the
// frames up to it must be decoded.
const QRgb kColours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff, 0x000000, 0xffff00};

// rates: each second's frame rate, for a variable one; empty for 25 fps.
MediaRecipe ColourClip(const QString& suffix, int width, const QString& aspect, const QList<int>& rates = {}) {
  QString graph;
  for (int i = 0; i < 6; ++i)
    graph += QStringLiteral("color=c=0x%1:s=%2x180:r=%3:d=1,settb=1/1000[c%4];")
                 .arg(kColours[i], 6, 16, QLatin1Char('0'))
                 .arg(width)
                 .arg(rates.isEmpty() ? 25 : rates[i])
                 .arg(i);
  graph += QStringLiteral("[c0][c1][c2][c3][c4][c5]concat=n=6:v=1:a=0,setsar=%1[v]").arg(aspect);
  QString name = QStringLiteral("colours-6s-%1x180").arg(width);
  for (const int rate : rates) name += QStringLiteral("-%1").arg(rate);
  return FfmpegRecipe(name + QLatin1Char('.') + suffix,
                      {QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"), QStringLiteral("[v]"),
                       QStringLiteral("-vsync"), QStringLiteral("vfr"),
                       QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                       QStringLiteral("veryfast"), QStringLiteral("-g"), QStringLiteral("100"),
                       QStringLiteral("-keyint_min"), QStringLiteral("100"), QStringLiteral("-sc_threshold"),
                       QStringLiteral("0"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
}

QString Media(const QString& name) {
  static const QHash<QString, MediaRecipe> recipes{
      {QStringLiteral("mkv"), ColourClip(QStringLiteral("mkv"), 320, QStringLiteral("1"))},
      {QStringLiteral("ts"), ColourClip(QStringLiteral("ts"), 320, QStringLiteral("1"))},
      // 240x180 pixels of 4:3 shape: shown 320x180.
      {QStringLiteral("wide-pixels"), ColourClip(QStringLiteral("mp4"), 240, QStringLiteral("4/3"))},
      // 25, 5, 25, 2, 25 and 10 frames a second.
      {QStringLiteral("vfr"), ColourClip(QStringLiteral("mkv"), 320, QStringLiteral("1"), {25, 5, 25, 2, 25, 10})},
      {QStringLiteral("audio"), FfmpegRecipe(QStringLiteral("tone-2s.m4a"),
                                             {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                              QStringLiteral("sine=frequency=440:duration=2"), QStringLiteral("-c:a"),
                                              QStringLiteral("aac")})},
      {QStringLiteral("text"), TextRecipe("This is not a video.\n", QStringLiteral("mp4"))},
  };
  const QString path = SharedMedia(recipes.value(name));
  EXPECT_FALSE(path.isEmpty()) << "could not make " << name.toStdString();
  return path;
}

// Which colour of the clip the picture's centre is, or -1.
int ColourAt(const QImage& picture) {
  if (picture.isNull()) return -1;
  const QColor centre(picture.pixel(picture.width() / 2, picture.height() / 2));
  for (int i = 0; i < 6; ++i) {
    const QColor colour(kColours[i]);
    if (std::abs(centre.red() - colour.red()) <= 40 && std::abs(centre.green() - colour.green()) <= 40 &&
        std::abs(centre.blue() - colour.blue()) <= 40)
      return i;
  }
  return -1;
}

// The second the colour of a time belongs to.
int ColourOf(double seconds) { return std::min(5, static_cast<int>(seconds)); }

TEST(Frames, EachTimeShowsItsSecondsColourAtTheSizeAsked) {
  struct Case {
    const char* media;
    double seconds;
    QSize fit;
    int colour;  // -1: a Problem and no picture
    QSize size;
  } const cases[] = {
      {"mkv", 0.0, {160, 160}, 0, {160, 90}},
      {"mkv", 0.5, {160, 160}, 0, {160, 90}},
      // Frames every 0.04 s: 0.99 is still the one of 0.96, 1.0 is the next.
      {"mkv", 0.99, {160, 160}, 0, {160, 90}},
      {"mkv", 1.0, {160, 160}, 1, {160, 90}},
      {"mkv", 2.5, {64, 64}, 2, {64, 36}},
      {"mkv", 3.99, {160, 160}, 3, {160, 90}},
      {"mkv", 4.9, {160, 160}, 4, {160, 90}},
      {"mkv", 5.1, {160, 160}, 5, {160, 90}},
      // From the last frame to the end: the last frame; past it, nothing.
      {"mkv", 5.99, {160, 160}, 5, {160, 90}},
      {"mkv", 7.0, {160, 160}, -1, {}},
      {"mkv", -1.0, {160, 160}, -1, {}},
      // MPEG-TS starts at 1.4 s and has no index to seek by.
      {"ts", 0.0, {160, 160}, 0, {160, 90}},
      {"ts", 1.5, {160, 160}, 1, {160, 90}},
      {"ts", 2.5, {160, 160}, 2, {160, 90}},
      {"ts", 3.99, {160, 160}, 3, {160, 90}},
      {"ts", 4.0, {160, 160}, 4, {160, 90}},
      {"ts", 5.1, {160, 160}, 5, {160, 90}},
      {"ts", 30.0, {160, 160}, -1, {}},
      // A variable rate: 1.99 is the frame of 1.8, 3.99 the one of 3.5.
      {"vfr", 1.1, {160, 160}, 1, {160, 90}},
      {"vfr", 1.99, {160, 160}, 1, {160, 90}},
      {"vfr", 2.0, {160, 160}, 2, {160, 90}},
      {"vfr", 3.99, {160, 160}, 3, {160, 90}},
      {"vfr", 4.0, {160, 160}, 4, {160, 90}},
      {"vfr", 5.9, {160, 160}, 5, {160, 90}},
      // The display aspect, not the pixels'; an empty size is the display size.
      {"wide-pixels", 1.5, {160, 160}, 1, {160, 90}},
      {"wide-pixels", 4.9, {}, 4, {320, 180}},
      {"audio", 0.5, {160, 160}, -1, {}},
      {"text", 0.5, {160, 160}, -1, {}},
      {"no such file", 0.5, {160, 160}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.media) + " at " + std::to_string(c.seconds));
    const QString path = QString::fromLatin1(c.media) == QLatin1String("no such file")
                             ? QStringLiteral("/no/such/file.mkv")
                             : Media(QString::fromLatin1(c.media));
    const VideoFrame frame = ReadVideoFrame(path, c.seconds, c.fit);
    EXPECT_EQ(frame.Seconds, c.seconds);
    if (c.colour < 0) {
      EXPECT_TRUE(frame.Picture.isNull());
      EXPECT_FALSE(frame.Problem.isEmpty());
      EXPECT_FALSE(frame.Problem.contains(QLatin1Char('\n')));
    } else {
      EXPECT_EQ(frame.Problem, QString());
      EXPECT_EQ(ColourAt(frame.Picture), c.colour);
      EXPECT_EQ(frame.Picture.size(), c.size);
      // Format_RGB32's words are 0xffRRGGBB: a painter may take them as they are.
      if (!frame.Picture.isNull()) {
        EXPECT_EQ(qAlpha(reinterpret_cast<const QRgb*>(frame.Picture.constScanLine(0))[0]), 255);
      }
    }
  }
}

// Answers in the order they come, with the tickets of their requests.
struct Answers {
  explicit Answers(FrameReader& reader) {
    QObject::connect(&reader, &FrameReader::FrameRead, &reader,
                     [this](int ticket, const VideoFrame& frame) { Got.push_back({ticket, frame}); });
  }
  bool WaitFor(size_t count) { return QTest::qWaitFor([&] { return Got.size() >= count; }, 120000); }
  std::vector<int> Tickets() const {
    std::vector<int> tickets;
    for (const auto& [ticket, frame] : Got) tickets.push_back(ticket);
    return tickets;
  }
  std::vector<std::pair<int, VideoFrame>> Got;
};

// One open file, times forwards (decoding on, also past a key frame),
// backwards (seeking) and forwards again, in both containers.
TEST(Frames, TheReaderFollowsTimesBackAndForth) {
  const std::vector<double> times{0.5, 1.5, 2.5, 4.9, 5.1, 4.9, 2.5, 1.5, 0.5,
                                  0.99, 1.0, 1.5, 4.9, 5.1, 0.0, 5.99, 2.5};
  for (const char* media : {"mkv", "ts"}) {
    SCOPED_TRACE(media);
    const QString path = Media(QString::fromLatin1(media));
    FrameReader reader;
    Answers answers(reader);
    for (size_t i = 0; i < times.size(); ++i) {
      reader.Request(static_cast<int>(i), path, times[i], QSize(160, 160));
      // One at a time, so each read starts where the last one left the file.
      ASSERT_TRUE(answers.WaitFor(i + 1));
      const auto& [ticket, frame] = answers.Got.back();
      EXPECT_EQ(ticket, static_cast<int>(i));
      EXPECT_EQ(frame.Seconds, times[i]);
      EXPECT_EQ(ColourAt(frame.Picture), times[i] == 0.99 ? 0 : ColourOf(times[i])) << "at " << times[i];
      EXPECT_EQ(frame.Picture.size(), QSize(160, 90));
    }
    // Asked again: the same picture (from the cache).
    reader.Request(99, path, 2.5, QSize(160, 160));
    ASSERT_TRUE(answers.WaitFor(times.size() + 1));
    EXPECT_EQ(answers.Got.back().second.Picture, answers.Got[2].second.Picture);
  }
}

// A FIFO holds the reader in its first read, until the test writes to it, so
// what waits behind it is known.
class HeldReader {
 public:
  HeldReader() : fifo_(dir_.path() + QStringLiteral("/held.mkv")) {
    EXPECT_EQ(::mkfifo(QFile::encodeName(fifo_).constData(), 0600), 0);
  }
  ~HeldReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  QString Fifo() const { return fifo_; }
  // Waits until the reader has opened the FIFO: it is then reading it.
  bool WaitForReader() {
    return QTest::qWaitFor(
        [&] { return (fd_ = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, 120000);
  }
  // Lets the read end (what the FIFO held is no video).
  bool Release() {
    const bool written = fd_ >= 0 && ::write(fd_, "not a video\n", 12) == 12;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return written;
  }

 private:
  QTemporaryDir dir_;
  QString fifo_;
  int fd_ = -1;
};

TEST(Frames, ChannelZeroIsAnsweredInOrderAndAChannelKeepsItsNewestRequest) {
  const QString mkv = Media(QStringLiteral("mkv"));
  const QString ts = Media(QStringLiteral("ts"));
  HeldReader held;
  FrameReader reader;
  Answers answers(reader);
  reader.Request(100, held.Fifo(), 0.5, QSize(160, 160));
  ASSERT_TRUE(held.WaitForReader());
  reader.Request(1, mkv, 0.1, QSize(160, 160), 1);
  reader.Request(101, ts, 1.5, QSize(160, 160));
  for (int ticket = 2; ticket <= 9; ++ticket) reader.Request(ticket, mkv, 0.5 * ticket, QSize(160, 160), 1);
  reader.Request(102, mkv, 4.5, QSize(160, 160));
  reader.Request(200, ts, 0.5, QSize(160, 160), 2);  // another channel: not dropped by channel 1
  reader.Request(10, mkv, 5.5, QSize(160, 160), 1);
  reader.Request(103, Media(QStringLiteral("text")), 0.5, QSize(160, 160));
  ASSERT_TRUE(held.Release());

  ASSERT_TRUE(answers.WaitFor(6));
  // Nothing else is still to come.
  reader.Request(104, mkv, 2.5, QSize(160, 160));
  ASSERT_TRUE(answers.WaitFor(7));
  EXPECT_EQ(answers.Tickets(), (std::vector<int>{100, 101, 102, 200, 10, 103, 104}));
  const std::vector<int> colours{-1, 1, 4, 0, 5, -1, 2};
  for (size_t i = 0; i < answers.Got.size(); ++i) {
    SCOPED_TRACE(answers.Got[i].first);
    EXPECT_EQ(ColourAt(answers.Got[i].second.Picture), colours[i]);
    EXPECT_EQ(answers.Got[i].second.Problem.isEmpty(), colours[i] >= 0);
  }
}

TEST(Frames, CancelDropsWhatWaits) {
  const QString mkv = Media(QStringLiteral("mkv"));
  HeldReader held;
  FrameReader reader;
  Answers answers(reader);
  reader.Request(100, held.Fifo(), 0.5, QSize(160, 160));
  ASSERT_TRUE(held.WaitForReader());
  reader.Request(1, mkv, 1.5, QSize(160, 160));
  reader.Request(2, mkv, 2.5, QSize(160, 160), 1);
  reader.Cancel();
  reader.Request(3, mkv, 3.5, QSize(160, 160));
  ASSERT_TRUE(held.Release());
  ASSERT_TRUE(answers.WaitFor(2));
  reader.Request(4, mkv, 4.5, QSize(160, 160));
  ASSERT_TRUE(answers.WaitFor(3));
  EXPECT_EQ(answers.Tickets(), (std::vector<int>{100, 3, 4}));
}

}  // namespace
