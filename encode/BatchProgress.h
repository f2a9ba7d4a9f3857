#pragma once
// Where a batch stands, for the status window and the desktop: which file of
// how many, the share done, and an estimate of the time left for the whole
// batch (a lone file or a sample: for itself).

#include <QString>
#include <vector>

// A file of the batch, as the status window names it.
struct BatchPosition {
  int Number = 0;  // counted from 1 in the batch; 0 outside a batch
  int Count = 0;
  QString FileName;  // without its folder
  QString File;      // with it
};

// A file being converted, as the batch's estimate sees it.
struct RunningShare {
  double FileSeconds = 0;     // its duration; 0 until known
  double Fraction = 0;        // done, 0..1
  double ElapsedSeconds = 0;  // since its run started, pauses not counted
};

// The batch's work at one moment: the files ended, those converting and
// those still waiting for their turn. Durations are 0 until known.
struct BatchWork {
  int Count = 0;  // the batch's files; 0 or 1 for a sample or a lone file
  int Ended = 0;
  double EndedSeconds = 0;
  int Waiting = 0;
  double WaitingSeconds = 0;
  bool LengthsKnown = false;  // of every file ended or waiting
  std::vector<RunningShare> Running;
};

// What one progress report of an encoder means for the batch.
struct BatchEstimate {
  BatchPosition At;         // the reporting file; Number 0 for a sample
  double Done = 0;          // the batch's share done, 0..1 (a sample: its own)
  double SecondsLeft = -1;  // for the batch (a sample: itself); negative while unknown
};

// Seconds left for the batch, from the work left: the media seconds still
// to convert over the media seconds the running files convert per second
// together. With no file waiting, the running file that ends last at its
// own speed, which needs no durations. Negative while no speed is known
// yet (nothing done, or waiting files of unknown length).
double BatchSecondsLeft(const BatchWork& work);

// The batch's share done: by the files' durations once known, otherwise by
// their count.
double BatchFractionDone(const BatchWork& work);

// "File 2 of 5: clip.mkv"; a batch of one file only names it.
QString BatchPositionText(const BatchPosition& at);

// The progress line under the bar: the running file's whole percent and,
// once known, the time left ("50 % of this file - about 3 min 10 s left for
// the batch"; for a lone file "50 % - about 42 s left").
QString ProgressText(double filePercent, double secondsLeft, bool severalFiles);

// The line under several files converting at once: the batch's time left
// ("about 3 min 10 s left for the batch").
QString FilesTimeLeftText(double secondsLeft);

// A window's title with the batch's whole percent before it: "42 % — Quillvane";
// a paused batch says so first: "Paused — 42 % — Quillvane".
QString ProgressTitle(double done, const QString& title, bool paused = false);
