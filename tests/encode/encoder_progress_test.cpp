/*
 * Checks how the encoder's raw output becomes progress figures: TakeOutputLines removes the
 * finished lines from a byte buffer, and ParseProgressLine turns a status line into numbers and
 * gives no value for others. The buffer is kept between calls, because output can arrive cut in
 * the middle of a line.
 */
#include <gtest/gtest.h>

#include "encode/EncoderProgress.h"

namespace {
// Standard output of HandBrakeCLI 1.6.1 during a two-pass encode (excerpt):
// a banner ended by LF, then status lines ended by CR, the last by LF.
const char kCaptured[] =
    "libdvdread: Encrypted DVD support unavailable.\n"
    "libdvdread: Can't open file VIDEO_TS.IFO.\n"
    "\rEncoding: task 1 of 2, 3.30 %\r"
    "Encoding: task 1 of 2, 69.60 % (184.74 fps, avg 166.38 fps, ETA 00h00m01s)\r"
    "Encoding: task 2 of 2, 0.00 %\r"
    "Encoding: task 2 of 2, 99.90 % (151.76 fps, avg 152.28 fps, ETA 00h00m01s)\n";
}  // namespace

TEST(EncoderProgress, CapturedOutputGivesEveryStatusLine) {
  QByteArray buffer(kCaptured);
  QList<EncoderProgress> found;
  for (const QString& line : TakeOutputLines(&buffer))
    if (const auto progress = ParseProgressLine(line)) found << *progress;
  EXPECT_TRUE(buffer.isEmpty());
  ASSERT_EQ(found.size(), 4);
  EXPECT_EQ(found[0].Task, 1);
  EXPECT_EQ(found[0].TaskCount, 2);
  EXPECT_DOUBLE_EQ(found[0].Percent, 3.3);
  // The tasks share the total equally: 69.60 % of the first of two is 69.60 / 2 = 34.8, and 99.90
  // % of the second is (100 + 99.90) / 2 = 99.95.
  EXPECT_DOUBLE_EQ(found[1].OverallPercent(), 34.8);
  EXPECT_DOUBLE_EQ(found[3].OverallPercent(), 99.95);
}

TEST(EncoderProgress, AnUnfinishedLineWaitsForItsEnd) {
  QByteArray buffer("Encoding: task 1 of 1, 50.00 %\rEncoding: task 1 of 1, 6");
  EXPECT_EQ(TakeOutputLines(&buffer), QStringList{QStringLiteral("Encoding: task 1 of 1, 50.00 %")});
  // The cut-off piece stays in the buffer, so the bytes added next complete 6 to 60.00.
  EXPECT_EQ(buffer, QByteArray("Encoding: task 1 of 1, 6"));
  buffer += "0.00 %\r";
  const QStringList lines = TakeOutputLines(&buffer);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_DOUBLE_EQ(ParseProgressLine(lines.first())->Percent, 60.0);
}

TEST(EncoderProgress, OtherLinesAreNoProgress) {
  EXPECT_FALSE(ParseProgressLine(QStringLiteral("libdvdread: Can't open file VIDEO_TS.IFO.")).has_value());
  EXPECT_FALSE(ParseProgressLine(QStringLiteral("Encode done!")).has_value());
  EXPECT_FALSE(ParseProgressLine(QString()).has_value());
}
