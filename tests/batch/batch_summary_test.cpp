/*
 * Checks the texts shown when a batch has ended: the one-line summary, the longer report with
 * sizes, reasons and output folders, and the wording of the notification and its button. Most
 * tests feed outcomes one by one into a BatchTally and compare the text made from it with the
 * exact expected string, so order, blank lines and plurals all count. Sizes are written with the
 * default locale's decimal separator, which one test changes for the whole process and puts back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "session/BatchSummary.h"
#include "tests/common/QtPrinters.h"

namespace {

TEST(BatchSummary, CountsWhatThereIs) {
  // The converted count is stated even when it is 0, the failed and skipped counts only when there
  // are some. Their order in the text is fixed, whatever order the files ended in, and only a
  // count of 1 takes the singular "file".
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
    // The same path is added each time, and each call still counts as a file of its own. No sizes
    // are given, so the summary has no saved or added part.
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
    const char* reason;
  };
  const auto converted = [](const char* file) { return Ended{file, FileOutcome::Converted, ""}; };
  const auto failed = [](const char* file, const char* reason) { return Ended{file, FileOutcome::Failed, reason}; };
  QList<Ended> twelveFailed;
  // Two more than the ten lines the report gives to files not converted, so the last two become
  // "and 2 more". Equal paths are not merged, and with nothing converted there is no folder part.
  for (int i = 0; i < 12; ++i) twelveFailed << failed("/v/x.mp4", "no video track");
  // Folders appear once each, in the order of their first output: "day 1" holds two files but is
  // listed once, ahead of "day 2". A single folder stays on the heading's line. An empty reason
  // leaves out the colon after the outcome.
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

// Decimal units, one decimal, rounded half up; a number that rounds to 1000
// takes the next unit.
TEST(BatchSummary, SizesInDecimalUnitsWithOneDecimal) {
  // The pairs sit on both sides of a rounding step: 1049 is 1.049 kB and gives 1.0, 1050 gives
  // 1.1. 999950 would round to 1000.0 kB and so becomes 1.0 MB. Below 1000 the bytes are whole,
  // and GB is the last unit, so larger sizes just grow in digits.
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {999, "999 B"},
      {1000, "1.0 kB"},
      {1049, "1.0 kB"},
      {1050, "1.1 kB"},
      {999949, "999.9 kB"},
      {999950, "1.0 MB"},
      {48'249'999, "48.2 MB"},
      {999'950'000, "1.0 GB"},
      {12'345'678'901'234, "12345.7 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
  EXPECT_EQ(SizeText(48'200'000, QStringLiteral(",")), QStringLiteral("48,2 MB"));
}

// A done line names the sizes of the file's latest conversion, when known.
TEST(BatchSummary, ADoneLineShowsTheSizesOfTheFilesLatestConversion) {
  BatchTally tally;
  tally.Add(QStringLiteral("/in/clip.mp4"), FileOutcome::Converted, QString(), FileSizes{48'200'000, 12'100'000});
  // A second conversion of the same path: its sizes replace the first ones in the line for that
  // file.
  tally.Add(QStringLiteral("/in/clip.mp4"), FileOutcome::Converted, QString(), FileSizes{50'000'000, 12'500'000});
  tally.Add(QStringLiteral("/in/other.mp4"), FileOutcome::Converted, QString());
  EXPECT_EQ(DoneText(tally.SizesOf(QStringLiteral("/in/clip.mp4"))), QString::fromUtf8("done: 50.0 MB → 12.5 MB"));
  // A file converted without known sizes and one the tally has never seen read the same.
  EXPECT_EQ(DoneText(tally.SizesOf(QStringLiteral("/in/other.mp4"))), QStringLiteral("done"));
  EXPECT_EQ(DoneText(tally.SizesOf(QStringLiteral("/in/never.mp4"))), QStringLiteral("done"));
}

// Each converted file's sizes, at most ten lines of them, and the total the
// batch saved or added; a failed file keeps its reason.
TEST(BatchSummary, ShowsTheSizesOfTheConvertedFilesAndTheTotal) {
  struct Ended {
    const char* file;
    FileOutcome outcome;
    const char* reason;
    // Empty for a failed file, and for a converted one whose sizes could not be told.
    std::optional<FileSizes> sizes;
  };
  const auto converted = [](const char* file, qint64 source, qint64 output) {
    return Ended{file, FileOutcome::Converted, "", FileSizes{source, output}};
  };
  QList<Ended> twelve;
  // Each saves 26 MB, and the total of 312.0 MB covers all twelve although only ten get a line.
  for (int i = 0; i < 12; ++i) twelve << converted("/v/x.mp4", 30'000'000, 4'000'000);
  // The total is the sum of sources less the sum of outputs, in bytes, and is rounded only at the
  // end: 36'100'000 - 1 still gives 36.1 MB. One file may grow while another shrinks: 3.0 MB of
  // sources against 3.4 MB of outputs is 400.0 kB added. Size lines come before the reasons, even
  // when the failed file ended first.
  const struct {
    QList<Ended> files;
    QLocale locale;
    const char* summary;  // the notification's title
    const char* text;
  } cases[] = {
      {{converted("/v/clip.mp4", 48'200'000, 12'100'000), converted("/v/b.mkv", 999, 1000)},
       QLocale::c(),
       "2 files converted: 36.1 MB saved",
       "2 files converted: 36.1 MB saved\n\nclip.mp4: 48.2 MB → 12.1 MB\nb.mkv: 999 B → 1.0 kB\n\nOutput folder: /v"},
      // The outputs took more room than their sources.
      {{converted("/v/a.mp4", 1'000'000, 1'900'000), converted("/v/b.mp4", 2'000'000, 1'500'000)},
       QLocale::c(),
       "2 files converted: 400.0 kB added",
       "2 files converted: 400.0 kB added\n\na.mp4: 1.0 MB → 1.9 MB\nb.mp4: 2.0 MB → 1.5 MB\n\nOutput folder: /v"},
      {twelve,
       QLocale::c(),
       "12 files converted: 312.0 MB saved",
       "12 files converted: 312.0 MB saved\n\n"
       "x.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\n"
       "x.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\n"
       "x.mp4: 30.0 MB → 4.0 MB\nx.mp4: 30.0 MB → 4.0 MB\nand 2 more\n\nOutput folder: /v"},
      // A converted file whose sizes are not known counts, without a line or a part of the total.
      {{Ended{"/v/broken.mp4", FileOutcome::Failed, "no video track", std::nullopt},
        converted("/v/a.mp4", 5'000'000, 2'000'000), Ended{"/w/c.mp4", FileOutcome::Converted, "", std::nullopt}},
       QLocale(QLocale::German),
       "2 files converted: 3,0 MB saved, 1 failed",
       "2 files converted: 3,0 MB saved, 1 failed\n\na.mp4: 5,0 MB → 2,0 MB\n\nbroken.mp4 — failed: no video track\n\n"
       "Output in 2 folders:\n/v\n/w"},
  };
  // A default-constructed QLocale is the current default, kept here to be put back after the loop.
  const QLocale before;
  for (const auto& c : cases) {
    BatchTally tally;
    for (const Ended& file : c.files)
      tally.Add(QString::fromUtf8(file.file), file.outcome, QString::fromUtf8(file.reason), file.sizes);
    // Must come before the texts are made, as they take no locale of their own. Setting the C
    // locale as well keeps the decimal point independent of the machine's settings.
    QLocale::setDefault(c.locale);
    EXPECT_EQ(BatchSummaryText(tally), QString::fromUtf8(c.summary));
    EXPECT_EQ(BatchEndText(tally), QString::fromUtf8(c.text));
  }
  // Reached even after a mismatch, since EXPECT_EQ does not leave the test; the German separator
  // would otherwise carry over into later tests in the process.
  QLocale::setDefault(before);
}

TEST(BatchSummary, TheNotificationNamesTheFoldersAndItsButtonOpensThem) {
  // No folder gives an empty body and an empty caption. One folder is named alone; several follow
  // a line with their count, in the order given and not sorted.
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
    // The caption depends only on the number of folders, not on their names.
    EXPECT_EQ(OpenFolderCaption(static_cast<int>(c.folders.size())), c.caption);
  }
}

}  // namespace
