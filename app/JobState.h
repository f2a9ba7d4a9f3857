#pragma once
// The record one job hands from step to step: flow flags, media facts found
// by the probe, the choices derived from them and the encoder's argument
// fragments. Every text starts empty, every number and flag 0.

#include <QString>
#include <array>
#include <cstdint>

// A fixed array addressed from 1, as the per-stream fields are: element k
// belongs to stream number k - 1.
template <typename T, int N>
class OneBased {
 public:
  T& operator[](int k) { return items_.at(static_cast<size_t>(k - 1)); }
  const T& operator[](int k) const { return items_.at(static_cast<size_t>(k - 1)); }
  static constexpr int size() { return N; }
  void fill(const T& value) { items_.fill(value); }

 private:
  std::array<T, N> items_{};
};

using Flag = std::uint8_t;

struct JobState {
  // Application
  QString AppDir;                 // the program folder, ending with "/"
  std::uint32_t AccentColor = 0;  // 0x00BF79 in Windows layout (red 121, green 191, blue 0)
  QString FilterDescription;      // description part of the open dialog's filter

  // Flow
  QString CurrentFile;
  int CurrentIndex = 0;
  Flag AnalyseOnly = 0;
  Flag SampleMode = 0;
  Flag JobCancelled = 0;
  Flag ConverterRunning = 0;
  Flag ResizeChanged = 0;
  Flag ListUsed = 0;
  // A range chosen in the cut window for the file about to be probed in a
  // batch ("hh:mm:ss" each; empty when the file converts whole). The probe
  // puts it into the cut window's edits after filling them with the full
  // length, so the range reaches the file's encoder arguments.
  QString CutRangeStart;
  QString CutRangeStop;

  // Media facts, written by the probe
  QString FileExtension;
  int VideoStreamCount = 0;
  int AudioStreamCount = 0;
  int TextStreamCount = 0;
  OneBased<QString, 5> VideoId;
  OneBased<QString, 10> AudioId;
  OneBased<QString, 10> AudioFormat;
  OneBased<QString, 10> AudioLanguage;
  OneBased<QString, 10> AudioMenuId;
  OneBased<QString, 5> VideoMenuId;
  QString VideoLength;
  QString StartBaseline;
  QString StreamBitrate;
  QString FrameRate;
  QString VideoStandard;
  QString SourceWidth;
  QString SourceHeight;

  // Selections
  OneBased<int, 10> AudioKeep;
  QString AudioKeepPattern;
  QString SubtitleTrackArg;

  // Time range
  QString GlobalStartTime;
  QString GlobalStopTime;
  QString StartHour, StartMin, StartSec;
  QString StopHour, StopMin, StopSec;
  int SampleStart = 0;

  // Paths and output
  QString InputPath;
  QString SourceBase;
  QString OutputBase;
  QString OutputFormat;
  QString CommandLine;

  // Encoder argument fragments, in the order of the assembly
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
