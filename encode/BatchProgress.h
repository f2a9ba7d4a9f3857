#pragma once
// Where a batch stands, for the status window: "File 2 of 5: name" and an
// estimate of the time left for the whole batch.

#include <QString>

struct BatchPosition {
  int Number = 0;  // the running file, counted from 1; 0 outside a batch
  int Count = 0;
  QString FileName;       // without its folder
  double FileSeconds = 0;   // the running file's duration
  double LaterSeconds = 0;  // the durations of the files after it
};

// Seconds left for the batch: the running file's remaining share at the
// speed it is being converted at, and the later files at the same speed.
// Negative while no speed is known yet (nothing done, or unknown durations).
double BatchSecondsLeft(const BatchPosition& at, double fractionDone, double elapsedSeconds);

// "File 2 of 5: clip.mkv" and, once known, " - about 3 min 10 s left".
QString BatchStatusText(const BatchPosition& at, double secondsLeft);
