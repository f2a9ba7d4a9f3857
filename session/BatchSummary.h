#pragma once
// What a finished batch comes to: how many files were converted, failed or
// skipped, the sizes of the converted ones, which ones did not convert and
// why, and the folders the outputs went to (beside their sources). The texts
// of the batch's end are made here.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "encode/BatchRunner.h"
#include "queue/LineState.h"

// A converted file's sizes in bytes: its source's as its run started, and
// its output's once it was converted.
struct FileSizes {
  qint64 Source = 0;
  qint64 Output = 0;
};

struct BatchTally {
  struct NotConverted {
    QString File;
    FileOutcome Outcome;
    QString Reason;
  };
  struct ConvertedFile {
    QString File;
    FileSizes Sizes;
  };
  int Converted = 0;
  int Failed = 0;
  int Skipped = 0;
  QStringList Folders;                // of the converted files, each once, in the batch's order
  QList<NotConverted> NotConvertedFiles;  // the failed and skipped ones, in the batch's order
  QList<ConvertedFile> ConvertedFiles;    // those whose sizes are known, in the batch's order
  qint64 SourceBytes = 0;             // of ConvertedFiles, together
  qint64 OutputBytes = 0;

  // sizes: of a converted file, when known.
  void Add(const QString& file, FileOutcome outcome, const QString& reason,
           const std::optional<FileSizes>& sizes = std::nullopt);
  int Files() const { return Converted + Failed + Skipped; }
  // The sizes of the file's latest conversion in this batch; none when unknown.
  std::optional<FileSizes> SizesOf(const QString& file) const;
};

// The state a file's line shows once it has ended so.
LineState LineStateOf(FileOutcome outcome);

// A size as a person reads it: "512 B", "48.2 kB", "48.2 MB", "1.3 GB".
// Decimal units (1 kB = 1000 B, 1 MB = 1,000,000 B, 1 GB = 10^9 B), as the
// Linux file managers and the makers of disks count, so the numbers agree
// with what the person sees of the files there. One decimal from kB up; a
// number that rounds to 1000 takes the next unit; GB is the largest.
// decimalPoint is the user's number format's in the window, "." in English
// lines (headless, log).
QString SizeText(qint64 bytes, const QString& decimalPoint = QStringLiteral("."));

// "48.2 MB → 12.1 MB": a file's size before and after.
QString SizesText(const FileSizes& sizes, const QString& decimalPoint = QStringLiteral("."));

// What a line of a run without the window (--headless, --watch) says of a
// converted file after its number, in English as those lines are:
// "done: 48.2 MB → 12.1 MB", or "done" when its sizes are unknown. Scripts
// match the "done" at its start.
QString DoneText(const std::optional<FileSizes>& sizes);

// "3 files converted: 310.0 MB saved, 1 failed"; the total saved or added
// when some converted file's sizes are known, failed and skipped files only
// when there are.
QString BatchSummaryText(const BatchTally& tally);

// The status window's summary: the counts, a line with the sizes of each
// file converted, a line for each file not converted (as the list shows
// it), and the output folders.
QString BatchEndText(const BatchTally& tally);

// A notification's body: the one output folder, or how many with each named.
QString OutputFoldersText(const QStringList& folders);

// The caption of the button that opens the output folders; empty for none.
QString OpenFolderCaption(int folders);
