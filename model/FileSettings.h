#pragma once
// The settings one file converts with: the panel's choices as they were
// copied into the file's line of the list, and the file's own cut range.

#include <QString>
#include <cstdint>
#include <optional>

#include "model/CutRange.h"

struct FileSettings {
  std::int32_t Presets = 0;     // profile box item
  std::int32_t FileFormat = 0;  // 0 MKV, 1 MP4
  std::int32_t VideoBitrate = 0;
  bool AutoBitrate = false;
  bool OriginalBitrate = false;
  bool TwoPass = false;  // true for the two-pass group's "No" item
  std::int32_t Resize = 0;  // width; 0 keeps the source's
  std::int32_t ResizeBoxCount = 0;
  std::int32_t VideoWidth = 0;
  bool Decomb = false;
  bool NoCrop = false;
  bool AlwaysMakeASample = false;
  std::int32_t AudioBitrate = 0;  // kbit/s
  std::int32_t AudioCodec = 0;
  QString AudioLang;
  bool KeepAllAudio = false;
  QString SubtitleLang;
  std::int32_t SubSettings = 0;  // subtitle group item + 1
  std::int32_t Tune = 0;
  std::int32_t Mixdown = 0;  // mixdown box item
  std::int32_t Gain = 0;
  // The folder the output is written in, absolute; empty: beside the source.
  QString OutputFolder;
  // Set in the cut window for this file only; none converts the whole file.
  std::optional<CutRange> Cut;
};
