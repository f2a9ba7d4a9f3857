#pragma once
// One file of the conversion list with its own copy of the panel's settings.

#include <QString>
#include <QStringList>
#include <cstdint>

struct TData {
  QString FileName;
  std::int32_t Presets = 0;
  std::int32_t FileFormat = 0;
  std::int32_t VideoBitrate = 0;
  bool AutoBitrate = false;
  bool OriginalBitrate = false;
  bool TwoPass = false;
  std::int32_t Resize = 0;
  std::int32_t ResizeBoxCount = 0;
  std::int32_t VideoWidth = 0;
  bool Decomb = false;
  bool NoCrop = false;
  bool AlwaysMakeASample = false;
  std::int32_t AudioBitrate = 0;
  std::int32_t AudioCodec = 0;
  QString AudioLang;
  bool KeepAllAudio = false;
  QString SubtitleLang;
  std::int32_t SubSettings = 0;
  double StartTime = 0;  // time of day as a fraction of a day
  double StopTime = 0;
  std::int32_t Tune = 0;
  // The range typed in the cut window for this file ("hh:mm:ss" each), kept
  // apart from the panel copy above, which every panel change overwrites.
  // Empty when the file converts whole.
  QString CutStart;
  QString CutStop;
};
