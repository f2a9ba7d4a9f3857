#pragma once
// A part of a source chosen in the cut window, in whole seconds.

#include <QString>
#include <optional>

// A part of the source, in whole seconds from its start.
struct CutRange {
  int StartSeconds = 0;
  int StopSeconds = 0;
  bool operator==(const CutRange& other) const {
    return StartSeconds == other.StartSeconds && StopSeconds == other.StopSeconds;
  }
};

// What a start and a stop chosen for a source of lengthSeconds make.
struct CutChoice {
  bool Refused = false;          // the stop is not after the start
  std::optional<CutRange> Range;  // none: the whole file
};
CutChoice ChooseCut(int startSeconds, int stopSeconds, int lengthSeconds);

// "hh:mm:ss", at least two digits each.
QString TimeOfSeconds(int seconds);
