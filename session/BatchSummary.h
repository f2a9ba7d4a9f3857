#pragma once
// What a finished batch comes to: how many files were converted, failed or
// skipped, which ones did not convert and why, and the folders the outputs
// went to (beside their sources). The texts of the batch's end are made here.

#include <QList>
#include <QString>
#include <QStringList>

#include "encode/BatchRunner.h"
#include "queue/LineState.h"

struct BatchTally {
  struct NotConverted {
    QString File;
    FileOutcome Outcome;
    QString Reason;
  };
  int Converted = 0;
  int Failed = 0;
  int Skipped = 0;
  QStringList Folders;                // of the converted files, each once, in the batch's order
  QList<NotConverted> NotConvertedFiles;  // the failed and skipped ones, in the batch's order

  void Add(const QString& file, FileOutcome outcome, const QString& reason);
  int Files() const { return Converted + Failed + Skipped; }
};

// The state a file's line shows once it has ended so.
LineState LineStateOf(FileOutcome outcome);

// "3 files converted, 1 failed"; failed and skipped files only when there are.
QString BatchSummaryText(const BatchTally& tally);

// The status window's summary: the counts, a line for each file not
// converted (as the list shows it), and the output folders.
QString BatchEndText(const BatchTally& tally);

// A notification's body: the one output folder, or how many with each named.
QString OutputFoldersText(const QStringList& folders);

// The caption of the button that opens the output folders; empty for none.
QString OpenFolderCaption(int folders);
