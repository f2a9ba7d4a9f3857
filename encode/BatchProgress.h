#pragma once
// Where a batch stands, for the status window and the desktop: which file of
// how many, the share done, and an estimate of the time left for the whole
// batch (a lone file or a sample: for itself).

#include <QString>

struct BatchPosition {
  int Number = 0;  // the running file, counted from 1; 0 outside a batch
  int Count = 0;
  QString FileName;       // without its folder
  double FileSeconds = 0;   // the running file's duration; durations are 0 until known
  double LaterSeconds = 0;  // the durations of the files after it
  double EarlierSeconds = 0;  // the durations of the files before it
};

// What one progress report of the encoder means for the batch.
struct BatchEstimate {
  BatchPosition At;         // Number 0 for a sample
  double Done = 0;          // the batch's share done, 0..1 (a sample: its own)
  double SecondsLeft = -1;  // for the batch (a sample: itself); negative while unknown
};

// Seconds left for the batch: the running file's remaining share at the
// speed it is being converted at, and the later files at the same speed,
// which needs the durations unless the running file is the last.
// Negative while no speed is known yet (nothing done, or unknown durations).
double BatchSecondsLeft(const BatchPosition& at, double fractionDone, double elapsedSeconds);

// The batch's share done when the running file is fileFraction done: by the
// files' durations once known, otherwise by their count.
double BatchFractionDone(const BatchPosition& at, double fileFraction);

// "File 2 of 5: clip.mkv"; a batch of one file only names it.
QString BatchPositionText(const BatchPosition& at);

// The progress line under the bar: the running file's whole percent and,
// once known, the time left ("50 % of this file - about 3 min 10 s left for
// the batch"; for a lone file "50 % - about 42 s left").
QString ProgressText(double filePercent, double secondsLeft, bool severalFiles);

// A window's title with the batch's whole percent before it: "42 % — Quillvane".
QString ProgressTitle(double done, const QString& title);
