/*
 * Checks the arithmetic and wording of batch progress from tables of literal inputs, with no
 * encoder, window or clock involved. A position holds the file's number, the count of files and
 * its name, then the media seconds of this file, of the later files and of the earlier ones. The
 * time left, the share done and the texts are tested separately, so a fault in one does not hide
 * in another.
 */
#include <gtest/gtest.h>

#include "encode/BatchProgress.h"
#include "tests/common/QtPrinters.h"

TEST(BatchProgress, EstimatesTheWholeBatchAtTheRunningFilesSpeed) {
  struct Case {
    const char* name;
    BatchPosition at;
    double fraction, elapsed, left;  // left < 0: no estimate
  };
  // Without a length the last file can still be timed from its own fraction: 0.8 took 40 s, so the
  // other 0.2 takes 40 * 0.2 / 0.8 = 10 s.
  const Case cases[] = {
      // 0.4 s a media second: 20 s more for this file, 80 s for 200 s of later files.
      {"a middle file", {2, 3, "b.mkv", 100, 200}, 0.5, 20, 100},
      {"nothing done yet", {2, 3, "b.mkv", 100, 200}, 0, 20, -1},
      {"later files of unknown length", {1, 2, "a.mkv", 0, 0}, 0.5, 20, -1},
      {"a lone file of unknown length", {1, 1, "a.mkv", 0, 0}, 0.5, 20, 20},
      {"the last file of unknown length", {3, 3, "c.mkv", 0, 0, 120}, 0.8, 40, 10},
      {"a sample", {}, 0.25, 10, 30},
      {"the end", {3, 3, "c.mkv", 60, 0}, 1.0, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double left = BatchSecondsLeft(c.at, c.fraction, c.elapsed);
    if (c.left < 0)
      EXPECT_LT(left, 0);
    else
      EXPECT_DOUBLE_EQ(left, c.left);
  }
}

TEST(BatchProgress, TheShareDoneWeighsFilesByLengthOnceKnown) {
  struct Case {
    const char* name;
    BatchPosition at;
    double fileFraction, done;
  };
  // By length, 100 s of earlier files plus half of 100 s is 150 of 400 s, or 0.375. By count, two
  // whole files and a half out of four give 0.625.
  const Case cases[] = {
      {"by length", {2, 3, "b.mkv", 100, 200, 100}, 0.5, 0.375},
      {"by count while lengths are unknown", {3, 4, "c.mkv"}, 0.5, 0.625},
      {"a lone file", {1, 1, "a.mkv"}, 0.5, 0.5},
      {"a sample", {}, 0.3, 0.3},
      {"past its end", {1, 1, "a.mkv"}, 1.2, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(BatchFractionDone(c.at, c.fileFraction), c.done);
  }
}

TEST(BatchProgress, TextsSayTheFilesPercentAndTheTimeLeft) {
  EXPECT_EQ(BatchPositionText({2, 5, "clip.mkv"}), "File 2 of 5: clip.mkv");
  EXPECT_EQ(BatchPositionText({1, 1, "clip.mkv"}), "clip.mkv");
  struct Case {
    double percent, left;
    bool severalFiles;
    QString text;
  };
  // Percents are cut, not rounded, so 99.95 does not read as 100 before the end. 7500 s is 2 h and
  // 300 s, shown as 5 min.
  const Case cases[] = {
      {50, -1, true, "50 % of this file"},
      {50, -1, false, "50 %"},
      {49.99, 42.4, false, "49 % - about 42 s left"},
      {99.95, 190, true, "99 % of this file - about 3 min 10 s left for the batch"},
      {0, 7500, false, "0 % - about 2 h 5 min left"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressText(c.percent, c.left, c.severalFiles), c.text);
  EXPECT_EQ(ProgressTitle(0.425, "Quillvane"), "42 % \u2014 Quillvane");
  EXPECT_EQ(ProgressTitle(0.999, "Quillvane"), "99 % \u2014 Quillvane");
}
