#include <gtest/gtest.h>

#include "encode/BatchProgress.h"

TEST(BatchProgress, EstimatesTheWholeBatchAtTheRunningFilesSpeed) {
  // A 100 s file half done after 20 s runs at 0.4 s a media second: 20 s more
  // for it, and 200 s of later files take 80 s.
  const BatchPosition at{2, 3, "b.mkv", 100, 200};
  EXPECT_DOUBLE_EQ(BatchSecondsLeft(at, 0.5, 20), 100);
  EXPECT_LT(BatchSecondsLeft(at, 0, 20), 0);       // no progress yet
  EXPECT_LT(BatchSecondsLeft({1, 1, "a", 0, 0}, 0.5, 20), 0);  // duration unknown
  EXPECT_DOUBLE_EQ(BatchSecondsLeft({3, 3, "c", 60, 0}, 1.0, 30), 0);
}

TEST(BatchProgress, TextNamesTheFileAndTheTimeLeft) {
  const BatchPosition at{2, 5, "clip.mkv", 100, 0};
  EXPECT_EQ(BatchStatusText(at, -1).toStdString(), "File 2 of 5: clip.mkv");
  EXPECT_EQ(BatchStatusText(at, 42.4).toStdString(), "File 2 of 5: clip.mkv - about 42 s left");
  EXPECT_EQ(BatchStatusText(at, 190).toStdString(), "File 2 of 5: clip.mkv - about 3 min 10 s left");
  EXPECT_EQ(BatchStatusText(at, 7500).toStdString(), "File 2 of 5: clip.mkv - about 2 h 5 min left");
}
