#pragma once
// The encoder's options of one job, part by part in the order the command
// line names them. A part is a list of options, each followed by its value
// when it takes one; an empty part passes nothing. The time range and the
// width stay numbers until the argument list is made.

#include <QString>
#include <QStringList>
#include <optional>

// The part of the source converted, in seconds from its start; an end that
// is none stays the source's own.
struct PlannedRange {
  std::optional<int> Start;
  std::optional<int> Stop;
};

struct JobOptions {
  QString InputPath;
  QString OutputBase;  // the output path without "." and extension
  QString OutputFormat;
  QString PresetName;  // loaded from the preset file; empty for none

  QStringList Title;
  PlannedRange Range;
  QStringList X264Profile;
  QStringList H264Level;
  QStringList Tune;
  QStringList Detelecine;
  QStringList Decomb;
  std::optional<int> Width;  // in pixels; none keeps the source's (or the preset's)
  QStringList Anamorphic;
  QStringList Crop;
  QStringList Encoder;
  QStringList VideoBitrate;
  QStringList TwoPass;
  QStringList FrameRate;
  QStringList Subtitle;
  QStringList Vfr;
  QString AudioStreams;   // the value of "-a": stream numbers ("1,3")
  QString AudioEncoders;  // of "-E": one encoder per track ("faac,faac")
  QString AudioBitrate;   // of "-B": kbit/s
  QStringList Mixdown;
  QStringList SampleRate;
  QStringList Drc;
  QStringList Gain;
  QStringList X264Options;
};
