/*
 * Checks the words shown when a batch ends: the line of counts, the longer text with reasons and
 * output folders, and the notification's body and button caption. The first two go through a
 * BatchTally, filled with one Add per file in batch order and then turned into text. The
 * notification functions take the folders, or just their number, directly. Expected texts are
 * compared whole, so order, blank lines and plurals all matter.
 */
#include <gtest/gtest.h>

#include "session/BatchSummary.h"
#include "tests/common/QtPrinters.h"

namespace {

TEST(BatchSummary, CountsWhatThereIs) {
  // The converted count is stated even when it is 0, while failed and skipped appear only when
  // there are some. Their order in the text is fixed: a failure that came first is still named
  // after the conversions.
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
    // The same path is added each time, so the counts must follow the calls to Add and not
    // distinct file names.
    for (FileOutcome outcome : c.outcomes) tally.Add(QStringLiteral("/videos/clip.mkv"), outcome, QString());
    EXPECT_EQ(BatchSummaryText(tally), QString::fromUtf8(c.text));
  }
}

// The summary names every file that did not convert, with why, and every
// folder an output went to: a folder that only holds them is none of them.
TEST(BatchSummary, NamesTheFilesNotConvertedAndEachOutputFolder) {
  struct Ended {
    const char* file;
    FileOutcome outcome;
    // An empty reason leaves out the colon too, as in "long.mkv — skipped".
    const char* reason;
  };
  const auto converted = [](const char* file) { return Ended{file, FileOutcome::Converted, ""}; };
  const auto failed = [](const char* file, const char* reason) { return Ended{file, FileOutcome::Failed, reason}; };
  // Two more than the text lists: ten lines are written out, then "and 2 more", while the count at
  // the top still says 12.
  QList<Ended> twelveFailed;
  for (int i = 0; i < 12; ++i) twelveFailed << failed("/v/x.mp4", "no video track");
  // Folders come in the order of their first output, each once: "day 1" takes two files and is
  // listed once. With nothing converted the folder part is left out altogether.
  const struct {
    QList<Ended> files;
    const char* text;
  } cases[] = {
      {{converted("/home/ann/Videos/a.mp4"), converted("/home/ann/Videos/b.mp4")},
       "2 files converted\n\nOutput folder: /home/ann/Videos"},
      {{converted("/home/ann/trip/day 1/a.mp4"), converted("/home/ann/trip/day 2/b.mp4"),
        converted("/home/ann/trip/day 1/c.mp4"), converted("/media/usb/d.mp4")},
       "4 files converted\n\nOutput in 3 folders:\n/home/ann/trip/day 1\n/home/ann/trip/day 2\n/media/usb"},
      // In the batch's order; a failed file's folder holds no output.
      {{failed("/elsewhere/broken.mp4", "not a video the media library can read"),
        {"/v/long.mkv", FileOutcome::Skipped, ""}, converted("/v/a.mp4")},
       "1 file converted, 1 failed, 1 skipped\n\n"
       "broken.mp4 — failed: not a video the media library can read\nlong.mkv — skipped\n\n"
       "Output folder: /v"},
      {{failed("/v/a.mkv", "No title found."), failed("/v/b.mkv", "the output is incomplete")},
       "0 files converted, 2 failed\n\na.mkv — failed: No title found.\nb.mkv — failed: the output is incomplete"},
      {twelveFailed,
       "0 files converted, 12 failed\n\n"
       "x.mp4 — failed: no video track\nx.mp4 — failed: no video track\nx.mp4 — failed: no video track\n"
       "x.mp4 — failed: no video track\nx.mp4 — failed: no video track\nx.mp4 — failed: no video track\n"
       "x.mp4 — failed: no video track\nx.mp4 — failed: no video track\nx.mp4 — failed: no video track\n"
       "x.mp4 — failed: no video track\nand 2 more, marked in the list"},
  };
  for (const auto& c : cases) {
    BatchTally tally;
    for (const Ended& file : c.files)
      tally.Add(QString::fromUtf8(file.file), file.outcome, QString::fromUtf8(file.reason));
    EXPECT_EQ(BatchEndText(tally), QString::fromUtf8(c.text));
  }
}

TEST(BatchSummary, TheNotificationNamesTheFoldersAndItsButtonOpensThem) {
  // The order given is kept, and a folder whose name begins with another's is still a separate
  // one. No folders give an empty body and an empty caption.
  const struct {
    QStringList folders;
    QString body;
    QString caption;
  } cases[] = {
      {{}, "", ""},
      {{"/home/ann/Videos"}, "/home/ann/Videos", "Open folder"},
      {{"/home/ann/Videos2", "/home/ann/Videos"}, "2 folders:\n/home/ann/Videos2\n/home/ann/Videos", "Open folders"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutputFoldersText(c.folders), c.body);
    EXPECT_EQ(OpenFolderCaption(static_cast<int>(c.folders.size())), c.caption);
  }
}

}  // namespace
