#pragma once
// The encoder's argument fragments of one job, in the order the command line
// joins them, with the paths they name. Every text starts empty.

#include <QString>

struct JobFragments {
  QString InputPath;
  QString OutputBase;  // the output path without "." and extension
  QString OutputFormat;

  QString PresetArg;
  QString TitleArg;
  QString StartAtArg;
  QString StopAtArg;
  QString X264ProfileArg;
  QString H264LevelArg;
  QString TuneArg;
  QString DetelecineArg;
  QString DecombArg;
  QString WidthArg;
  QString AnamorphicArg;
  QString CropArg;
  QString EncoderArg;
  QString VideoBitrateArg;
  QString TwoPassArg;
  QString FrameRateArg;
  QString SubtitleArg;  // "--subtitle" and its tracks, or empty
  QString VfrArg;
  QString AudioTrackArg;
  QString AudioEncoderArg;
  QString AudioBitrateArg;
  QString MixdownArg;
  QString SampleRateArg;
  QString DrcArg;
  QString GainArg;
  QString X264OptionsArg;
};
