/*
 * Checks the figures and wording of a batch's progress: seconds left, share done and the texts
 * that show them. A helper builds each batch state as a BatchWork, which goes to BatchSecondsLeft
 * or BatchFractionDone, while the text functions get plain numbers. Nothing is encoded and the
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "encode/BatchProgress.h"
#include "tests/common/QtPrinters.h"

namespace {

// A batch of count files: ended and waiting ones with their durations (0:
// unknown), and the running ones.
BatchWork Work(int count, std::vector<double> ended, std::vector<double> waiting, std::vector<RunningShare> running) {
  BatchWork work;
  work.Count = count;
  work.Ended = static_cast<int>(ended.size());
  work.Waiting = static_cast<int>(waiting.size());
  // Empty lists leave this true; a single ended or waiting duration of 0 turns it false. The
  // running files' lengths are not looked at here.
  work.LengthsKnown = true;
  for (double seconds : ended) work.EndedSeconds += seconds;
  for (double seconds : waiting) work.WaitingSeconds += seconds;
  for (double seconds : ended) work.LengthsKnown = work.LengthsKnown && seconds > 0;
  for (double seconds : waiting) work.LengthsKnown = work.LengthsKnown && seconds > 0;
  work.Running = std::move(running);
  return work;
}

}  // namespace

TEST(BatchProgress, EstimatesTheWholeBatchFromTheWorkLeft) {
  struct Case {
    const char* name;
    BatchWork work;
    double left;  // < 0: no estimate
  };
  // A running file is given as its media length, the share done and the seconds spent on it. The
  // sample took 10 s for 0.25, so 40 s in all and 30 left. With one file just started, the other's
  // speed of 50 / 20 = 2.5 media seconds a second serves for all the work: 50 + 100 + 100 left
  // take 100 s.
  const Case cases[] = {
      // 0.4 s a media second: 20 s more for this file, 80 s for 200 s of later files.
      {"a middle file", Work(3, {100}, {200}, {{100, 0.5, 20}}), 100},
      {"nothing done yet", Work(3, {100}, {200}, {{100, 0, 20}}), -1},
      {"later files of unknown length", Work(2, {}, {0}, {{0, 0.5, 20}}), -1},
      {"a lone file of unknown length", Work(1, {}, {}, {{0, 0.5, 20}}), 20},
      {"the last file of unknown length", Work(3, {0, 0}, {}, {{0, 0.8, 40}}), 10},
      {"a sample", Work(0, {}, {}, {{0, 0.25, 10}}), 30},
      {"the end", Work(3, {60, 60}, {}, {{60, 1.0, 30}}), 0},
      // Together 2.5 + 1 media seconds a second: 50 + 30 + 200 media seconds left.
      {"two files at once: one speed for the work left", Work(4, {}, {200}, {{100, 0.5, 20}, {60, 0.5, 30}}), 80},
      {"two files at once, none waiting: the one that ends last", Work(2, {}, {}, {{0, 0.5, 20}, {0, 0.25, 10}}), 30},
      // The one just started has no speed yet: its work waits at the other's.
      {"two files at once, one just started", Work(3, {}, {100}, {{100, 0.5, 20}, {100, 0, 1}}), 100},
      {"two files at once, one just started of unknown length", Work(2, {}, {}, {{100, 0.5, 20}, {0, 0, 1}}), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double left = BatchSecondsLeft(c.work);
    // The size of a negative result does not matter, but 0 is a real estimate: the batch is at its
    // end.
    if (c.left < 0)
      EXPECT_LT(left, 0);
    else
      EXPECT_DOUBLE_EQ(left, c.left);
  }
}

TEST(BatchProgress, TheShareDoneWeighsFilesByLengthOnceKnown) {
  struct Case {
    const char* name;
    BatchWork work;
    double done;
  };
  // By length: (100 + 0.5 * 100) / (100 + 200 + 100) = 0.375. By count: (2 + 0.5) / 4 = 0.625. A
  // sample has a count of 0, so the running file's own share is the result.
  const Case cases[] = {
      {"by length", Work(3, {100}, {200}, {{100, 0.5, 1}}), 0.375},
      {"by count while lengths are unknown", Work(4, {0, 0}, {0}, {{0, 0.5, 1}}), 0.625},
      {"a lone file", Work(1, {}, {}, {{0, 0.5, 1}}), 0.5},
      {"a sample", Work(0, {}, {}, {{0, 0.3, 1}}), 0.3},
      {"past its end", Work(1, {}, {}, {{0, 1.2, 1}}), 1.0},
      {"two files at once, by length", Work(4, {100}, {100}, {{100, 0.5, 1}, {100, 0.25, 1}}), 0.4375},
      {"two files at once, by count", Work(4, {0}, {0}, {{0, 0.5, 1}, {0, 0.5, 1}}), 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(BatchFractionDone(c.work), c.done);
  }
}

TEST(BatchProgress, TextsSayTheFilesPercentAndTheTimeLeft) {
  EXPECT_EQ(BatchPositionText({2, 5, "clip.mkv", "/videos/clip.mkv"}), "File 2 of 5: clip.mkv");
  EXPECT_EQ(BatchPositionText({1, 1, "clip.mkv", "/videos/clip.mkv"}), "clip.mkv");
  struct Case {
    double percent, left;
    bool severalFiles;
    QString text;
  };
  // Percents are cut, not rounded, so 99.95 does not read as 100 before the end. A negative time
  // drops the part about the time left.
  const Case cases[] = {
      {50, -1, true, "50 % of this file"},
      {50, -1, false, "50 %"},
      {49.99, 42.4, false, "49 % - about 42 s left"},
      {99.95, 190, true, "99 % of this file - about 3 min 10 s left for the batch"},
      {0, 7500, false, "0 % - about 2 h 5 min left"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressText(c.percent, c.left, c.severalFiles), c.text);
  // The title takes a share from 0 to 1, where ProgressText takes a percentage.
  EXPECT_EQ(ProgressTitle(0.425, "Quillvane"), "42 % \u2014 Quillvane");
  EXPECT_EQ(ProgressTitle(0.999, "Quillvane"), "99 % \u2014 Quillvane");
  EXPECT_EQ(ProgressTitle(0.425, "Quillvane", true), "Paused \u2014 42 % \u2014 Quillvane");
  EXPECT_EQ(FilesTimeLeftText(190), "about 3 min 10 s left for the batch");
}
