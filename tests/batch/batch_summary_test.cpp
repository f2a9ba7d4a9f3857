#include <gtest/gtest.h>

#include "app/BatchSummary.h"
#include "tests/common/QtPrinters.h"

namespace {

TEST(BatchSummary, CountsWhatThereIs) {
  const struct {
    QList<FileOutcome> outcomes;
    const char* text;
  } cases[] = {
      {{FileOutcome::Converted}, "1 file converted"},
      {{FileOutcome::Converted, FileOutcome::Failed, FileOutcome::Converted, FileOutcome::Converted},
       "3 files converted, 1 failed"},
      {{FileOutcome::Failed, FileOutcome::Failed}, "0 files converted, 2 failed"},
      {{FileOutcome::Skipped, FileOutcome::Converted, FileOutcome::Converted}, "2 files converted, 1 skipped"},
      {{FileOutcome::Failed, FileOutcome::Skipped, FileOutcome::Converted}, "1 file converted, 1 failed, 1 skipped"},
  };
  for (const auto& c : cases) {
    BatchTally tally;
    for (FileOutcome outcome : c.outcomes) tally.Add(QStringLiteral("/videos/clip.mkv"), outcome);
    EXPECT_EQ(BatchSummaryText(tally), QString::fromUtf8(c.text));
    EXPECT_EQ(tally.Folders, QStringList{"/videos"});
  }
}

TEST(BatchSummary, TheOutputFolderHoldsEveryFolderOfTheBatch) {
  const struct {
    QStringList folders;
    QString common;
  } cases[] = {
      {{}, ""},
      {{"/home/ann/Videos"}, "/home/ann/Videos"},
      {{"/home/ann/Videos/trip/day 1", "/home/ann/Videos/trip/day 2", "/home/ann/Videos/trip"},
       "/home/ann/Videos/trip"},
      {{"/home/ann/Videos2", "/home/ann/Videos"}, "/home/ann"},  // whole names, not their beginnings
      {{"/media/usb", "/home/ann"}, "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonFolder(c.folders), c.common) << c.folders.join(", ").toStdString();
}

}  // namespace
