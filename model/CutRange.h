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

// Why a range is refused.
enum class CutRefusal {
  None,
  StartNotBeforeEnd,  // the start is at or after the source's end: nothing to convert
  StopNotAfterStart,
};

// What a start and a stop chosen for a source of lengthSeconds make. A
// length of 0 is unknown and sets no end; a stop past the end is the
// encoder's end of the source.
struct CutChoice {
  bool Refused = false;           // one of the refusals below
  std::optional<CutRange> Range;  // none: the whole file
  CutRefusal Why = CutRefusal::None;
};
CutChoice ChooseCut(int startSeconds, int stopSeconds, int lengthSeconds);

// "hh:mm:ss", at least two digits each.
QString TimeOfSeconds(int seconds);
