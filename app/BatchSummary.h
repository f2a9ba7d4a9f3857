#pragma once
// What a finished batch comes to: how many files were converted, failed or
// skipped, and the folder the outputs went to (beside their sources).

#include <QString>
#include <QStringList>

#include "encode/BatchRunner.h"

struct BatchTally {
  int Converted = 0;
  int Failed = 0;
  int Skipped = 0;
  QStringList Folders;  // of the files that ended, each once
  bool LastFailed = false;

  void Add(const QString& file, FileOutcome outcome);
  int Files() const { return Converted + Failed + Skipped; }
};

// "3 files converted, 1 failed"; failed and skipped files only when there are.
QString BatchSummaryText(const BatchTally& tally);

// The deepest folder holding all of these folders ("/" at worst); empty for none.
QString CommonFolder(const QStringList& folders);
